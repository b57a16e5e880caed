/*
 * Writes one short line to standard output and exits with 0.
 */
#include <iostream>
int main()
{
    std::cout << "hello\n";
}

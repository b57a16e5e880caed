/*
 * Writes one line through stdio; falling off main's end returns status 0.
 */
#include <cstdio>
int main()
{
    std::puts("hello");
}

// Minifies an ES module for the web site and its npm package, comments dropped and local names
// shortened, by Debian's terser (node-terser, found through NODE_PATH=/usr/share/nodejs):
//   node cmake/minify_module.cjs IN.mjs OUT.mjs
const { readFileSync, writeFileSync } = require('node:fs');

let terser;
try {
  terser = require('terser');
} catch {
  console.error('minify_module: terser is missing (scripts/install-deps.sh web installs node-terser)');
  process.exit(1);
}
const [input, output] = process.argv.slice(2);
terser.minify(readFileSync(input, 'utf8'), { module: true, ecma: 2022, compress: { passes: 2 }, mangle: true })
  .then((result) => writeFileSync(output, result.code + '\n'))
  .catch((error) => {
    console.error(`minify_module: ${input}: ${error.message}`);
    process.exit(1);
  });

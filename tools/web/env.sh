# Environment for Debian's emscripten (sourced by the web tools).
# emcc's JavaScript needs Debian's node modules (acorn); node's own fetch cannot load a local
# .wasm file, so programs run with --no-experimental-fetch.
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node

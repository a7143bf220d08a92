# Sourced by the web build's scripts: Debian's emscripten on a machine whose python3 and node
# may not be Debian's.
# em++ runs the first python3 on PATH unless told which one.
export EMSDK_PYTHON=/usr/bin/python3
# The optimiser's node modules (acorn) are Debian's, installed with emscripten.
export NODE_PATH=/usr/share/nodejs

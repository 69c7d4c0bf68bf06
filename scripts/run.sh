#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and starts the program on the
# bundled demo catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/bin/chipdex ]; then
  exec build/bin/chipdex
else
  echo "Built the engine, the tools and build/bin/data.dat; the program's windows are not built yet."
fi

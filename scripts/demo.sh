#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and runs the stand-in host on both plug-ins.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target standin_host curvaprod curvacli
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
db=build/demo/erp.db
mkdir -p build/demo
./build/standin/host/standin_host --database "$db" --create-demo --plugin build/plugins/curvaprod.so --plugin build/plugins/curvacli.so "$@"

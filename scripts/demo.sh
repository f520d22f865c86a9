#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and opens reports VEN068 and VEN015 on it:
# in a window when there is a display, otherwise through the host's scripted mode, which previews each
# report and prints it, writing the preview page as PNG and the printout as PDF into build/demo/ven068/
# and build/demo/ven015/.
# CURVA_DEMO_BUILD names a tree that is already built (the tests' own), which is used as it is;
# CURVA_DEMO_DIR the folder for the database and the outputs (default: the tree's demo/).
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${CURVA_DEMO_BUILD:-}
if [[ -z "$tree" ]]; then
  bash scripts/install-deps.sh
  cmake --preset default
  cmake --build --preset default -j "$(nproc)" --target standin_host curvaprod curvacli
  tree=build
fi
demo=$(realpath -m "${CURVA_DEMO_DIR:-$tree/demo}")
db=$demo/erp.db
out=$demo/ven068
mkdir -p "$out"
host=$tree/standin/host/standin_host
plugins=$tree/plugins

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  # Each screen stays open until it is closed. It opens with yesterday's dates; the demo year is 2025
  # (for example 01/01/2025 to 31/12/2025).
  "$host" --database "$db" --create-demo --plugin "$plugins/curvaprod.so" --report Ex_F_RCurvaABC "$@"
  # Then the customer curve on the same database, for example 01/01/2025 to 31/03/2025.
  exec "$host" --database "$db" --plugin "$plugins/curvacli.so" --report Ex_F_RCurvaAbcClientesAnalitico "$@"
fi

export QT_QPA_PLATFORM=offscreen
rm -f "$out"/*.png "$out"/*.pdf
script="$out/ven068.script"
cat > "$script" <<SCRIPT
# The host's session has chosen its company, as the ERP does at log-in.
exec BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(1); END;
load $plugins/curvaprod.so
sync
open Ex_F_RCurvaABC modeless
type edtInicial 01/01/2025
type EdtFinal 31/12/2025
focus mEmpresa
click B_Visualiza
expect-text F_Preview Visualização
# Whole page in the viewer, then a picture of it.
key AdrockComboBox1 Down
grab ppViewer1 $out/preview-page-1.png
close F_Preview
click B_Imprime
print-to $out/VEN068.pdf
wait-idle
query SELECT COUNT(*) FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1
libexit
unload
SCRIPT
"$host" --database "$db" --create-demo --script "$script" "$@"
if command -v pdftoppm > /dev/null; then
  pdftoppm -png -r 96 "$out/VEN068.pdf" "$out/printout-page"
fi
echo "VEN068 of the demo year: $out/"
ls -1 "$out"

# VEN015 on the same database: the first quarter of the demo year per sales agent, each agent's
# customers compared with the months before and followed by the customers it did not serve.
out15=$demo/ven015
mkdir -p "$out15"
rm -f "$out15"/*.png "$out15"/*.pdf
script15="$out15/ven015.script"
cat > "$script15" <<SCRIPT
exec BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(1); END;
load $plugins/curvacli.so
sync
open Ex_F_RCurvaAbcClientesAnalitico modeless
type cxDataInicial 01/01/2025
type cxDataFinal 31/03/2025
focus CkQuebra
click B_Visualiza
expect-text F_Preview Visualização
key AdrockComboBox1 Down
grab ppViewer1 $out15/preview-page-1.png
close F_Preview
click B_Imprime
print-to $out15/VEN015.pdf
wait-idle
libexit
unload
SCRIPT
"$host" --database "$db" --script "$script15" "$@"
if command -v pdftoppm > /dev/null; then
  pdftoppm -png -r 96 "$out15/VEN015.pdf" "$out15/printout-page"
fi
echo "VEN015 of the demo year's first quarter: $out15/"
ls -1 "$out15"

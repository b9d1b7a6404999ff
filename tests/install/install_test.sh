#!/usr/bin/env bash
# Installs the build into a scratch prefix and builds the Debian package from it:
#   install_test.sh BUILD_DIR PROGRAM...
# Each program must bring its binary, desktop entry (valid), icon at every theme size and
# AppStream metadata; every program has its gzipped manual page; the virtual printer, the udev
# rule, the copyright file and the changelog come along; the package holds the same files
# under /usr.
set -euo pipefail
build="$1"
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
doc=share/doc/thermal-printer-tools
expected=(bin/virtual-printer bin/printer-setting lib/udev/rules.d/70-printer-tools.rules
  share/bash-completion/completions/printer-setting
  share/man/man1/virtual-printer.1.gz share/man/man1/printer-setting.1.gz
  "$doc/copyright" "$doc/changelog.gz")
for program in "$@"; do
  expected+=("bin/$program" "share/applications/$program.desktop"
    "share/man/man1/$program.1.gz" "share/metainfo/org.thermal_printer_tools.$program.metainfo.xml")
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$program.png")
  done
done
for file in "${expected[@]}"; do
  [ -f "$scratch/prefix/$file" ] || fail "cmake --install did not install $file"
done
for program in "$@"; do
  desktop-file-validate "$scratch/prefix/share/applications/$program.desktop" ||
    fail "$program.desktop is not a valid desktop entry"
  file "$scratch/prefix/share/icons/hicolor/48x48/apps/$program.png" | grep -q "48 x 48" ||
    fail "the 48x48 $program icon is not a 48 x 48 PNG"
done
for page in "$scratch"/prefix/share/man/man1/*.1.gz; do
  gzip -t "$page" && [ "$(zcat "$page" | grep -c '^\.SH NAME')" -eq 1 ] ||
    fail "$page is not a gzipped manual page"
done
[[ $(zcat "$scratch/prefix/$doc/changelog.gz") =~ ^thermal-printer-tools\ \( ]] ||
  fail "the changelog does not start with a release of the package"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$scratch/prefix/$doc/copyright" || fail "the copyright file is not in the machine-readable form"
grep -q 'TAG+="uaccess"' "$scratch/prefix/lib/udev/rules.d/70-printer-tools.rules" ||
  fail "the udev rule does not tag USB printers for the person at the desk"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) ||
  fail "cpack could not build the Debian package"
package=$(ls "$scratch"/*.deb)
contents=$(dpkg-deb --contents "$package")
for file in "${expected[@]}"; do
  grep -q "\./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done
dpkg-deb --field "$package" Depends | grep -q libqt6widgets6 ||
  fail "the package does not depend on the Qt 6 libraries"
dpkg-deb --field "$package" Recommends | grep -q fonts-wqy-microhei ||
  fail "the package does not recommend the CJK font"
echo "installed ${#expected[@]} files; package $(basename "$package") holds them"

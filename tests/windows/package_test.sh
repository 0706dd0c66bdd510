#!/usr/bin/env bash
# Checks the packages that scripts/package.sh makes:
#   - the zip holds ScenarioCropper.exe, scenario-crop.exe, README.txt, the sample maps in Maps
#     (byte for byte) and the license texts of Qt (the LGPL, how to get Qt's source) and of the
#     MinGW-w64 runtime, at its top level, and nothing else there;
#   - ScenarioCropper.exe is a 64-bit Windows GUI program (no console window) and
#     scenario-crop.exe a console one; both carry the version, the window its icon and its
#     manifest, and both
#     import only DLLs of Windows itself (those that Wine implements as Windows' own, and the API
#     sets of Windows 10), no Qt or MinGW DLL that would have to lie beside them; scenario-crop.exe
#     tells its version under Wine where Wine is installed;
#   - the tar.gz holds one folder with ScenarioCropper and scenario-crop for Linux, README.txt
#     and the same Maps; its scenario-crop tells its version.
# Usage: package_test.sh ZIP TAR_GZ VERSION
set -u

zip_file=$1
tar_file=$2
version=$3
samples=$(cd "$(dirname "$0")/../../samples/Maps" && pwd)
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
objdump=x86_64-w64-mingw32-objdump

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

unzip -q "$zip_file" -d "$scratch/windows" || fail "$zip_file does not unpack"
tar -xzf "$tar_file" -C "$scratch" || fail "$tar_file does not unpack"
windows=$scratch/windows
linux=$scratch/ScenarioCropper-$version-linux-x86_64

# The top level of each package, and its Maps folder against the sample maps.
[ "$(ls -A "$windows" | LC_ALL=C sort | tr '\n' ' ')" = \
    "LICENSES Maps README.txt ScenarioCropper.exe scenario-crop.exe " ] ||
    fail "the zip's top level is $(ls -A "$windows" | tr '\n' ' ')"
[ "$(ls -A "$scratch" | grep -vx windows)" = "ScenarioCropper-$version-linux-x86_64" ] ||
    fail "the tar.gz does not hold one folder ScenarioCropper-$version-linux-x86_64"
[ -f "$linux/ScenarioCropper" ] && [ -f "$linux/scenario-crop" ] && [ -f "$linux/README.txt" ] ||
    fail "the tar.gz lacks a program or its read-me"
for folder in "$windows/Maps" "$linux/Maps"; do
    diff -r "$samples" "$folder" >/dev/null || fail "$folder is not the sample maps"
done

# The read-mes: both languages, the version, the way to start the program; Windows' in CR LF.
for readme in "$windows/README.txt" "$linux/README.txt"; do
    grep -q "Scenario Cropper $version" "$readme" || fail "$readme does not name the version"
    grep -q "Как запустить\|запустите окно" "$readme" && grep -qi "start" "$readme" ||
        fail "$readme does not say in Russian and English how to start the program"
    grep -q "\.~crop-N-" "$readme" && grep -q "Отменить обрезку" "$readme" ||
        fail "$readme does not say where backups go and how to undo"
done
[ "$(grep -c $'\r$' "$windows/README.txt")" = "$(wc -l <"$windows/README.txt")" ] ||
    fail "the Windows read-me's lines do not end in CR LF"
grep -q "libqt6widgets6" "$linux/README.txt" || fail "the Linux read-me does not name Qt's package"

# The licenses.
for license in Qt/LICENSES/LGPL-3.0-only.txt Qt/LICENSES/GPL-3.0-only.txt Qt/README.txt \
    Qt/debian-copyright Qt/patches/configure-options.txt MinGW-w64/mingw-w64-runtime.txt \
    MinGW-w64/gcc-runtime.txt ScenarioCropper-LICENSE.txt; do
    [ -s "$windows/LICENSES/$license" ] || fail "the zip lacks LICENSES/$license"
done
[ -s "$linux/LICENSES/ScenarioCropper-LICENSE.txt" ] || fail "the tar lacks the program's license"
compgen -G "$windows/LICENSES/Qt/qt6-base_*.dsc" >/dev/null || fail "the zip lacks Qt's .dsc"
grep -q "apt-get source qt6-base=" "$windows/LICENSES/Qt/README.txt" ||
    fail "Qt's read-me does not say how to get its source"
! grep -q "@[A-Z_]*@" "$windows/LICENSES/Qt/README.txt" "$windows/README.txt" "$linux/README.txt" ||
    fail "a read-me keeps a placeholder"

# The kinds of resource a Windows program carries, as hexadecimal numbers: 3 an icon, e a group
# of icons, 10 a version, 18 a manifest.
resource_kinds() {
    "$objdump" -p "$1" | sed -n '/^The .rsrc Resource Directory section/,$p' |
        sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' '
}

# The Windows programs: 64-bit, their subsystem, imports, version and resources.
check_windows_program() {
    local program=$1 subsystem=$2 resources=$3 headers dll
    headers=$("$objdump" -p "$program") || {
        fail "$program is no Windows program"
        return
    }
    grep -q "^Magic.*20b" <<<"$headers" || fail "$program is not 64-bit"
    grep -qE "^Subsystem.*\($subsystem\)" <<<"$headers" ||
        fail "$program: $(grep '^Subsystem' <<<"$headers"), not $subsystem"
    while read -r dll; do
        # An API set (api-ms-win-...) is a name that Windows' loader maps onto its own DLLs; Qt 6
        # needs Windows 10, which has every one it imports.
        [[ ${dll,,} == api-ms-win-* ]] || compgen -G "$wine_dlls/${dll,,}" >/dev/null ||
            fail "$program imports $dll, which is not Windows' own"
    done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
    [ "$(resource_kinds "$program")" = "$resources" ] ||
        fail "$program carries the resources $(resource_kinds "$program"), not $resources"
    # The version resource holds the version as UTF-16 text.
    strings -el -n 3 "$program" | grep -qx "$version" || fail "$program carries no version $version"
}
if [ -d "$wine_dlls" ]; then
    check_windows_program "$windows/ScenarioCropper.exe" "Windows GUI" "3 e 10 18 "
    check_windows_program "$windows/scenario-crop.exe" "Windows CUI" "10 "
else
    fail "no Wine DLLs in $wine_dlls to tell Windows' own DLLs"
fi

# The command-line programs run and know their version.
"$linux/scenario-crop" --version | grep -q "$version" || fail "the Linux scenario-crop does not run"
if command -v wine >/dev/null 2>&1 && [ -n "${WINEPREFIX:-}" ]; then
    WINEDEBUG=-all wine "$windows/scenario-crop.exe" --version </dev/null 2>/dev/null |
        grep -q "$version" || fail "scenario-crop.exe does not run under Wine"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS: $(basename "$zip_file") and $(basename "$tar_file")"

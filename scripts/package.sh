#!/usr/bin/env bash
# Makes what a user downloads, in dist/:
#   ScenarioCropper-VERSION-win64.zip           ScenarioCropper.exe and scenario-crop.exe for
#       64-bit Windows (static: they need no DLL beside them), the Maps folder with the sample
#       maps, README.txt (Russian and English) and LICENSES (Qt's, with how to get its source
#       and link the program with another Qt, MinGW-w64's, and the program's own, MIT);
#   ScenarioCropper-VERSION-linux-x86_64.tar.gz the same programs for Debian 12 with Qt 6
#       installed, in a folder with the same Maps folder and README.txt.
# It builds what they need first (the Linux release in build/release, the Windows programs with
# scripts/build-windows.sh, whose first run on a machine builds the Windows Qt), and checks the
# packages with tests/windows/package_test.sh. The files in the packages carry the time of the
# last commit, so the same sources give the same packages.
# Usage: bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

version=$(sed -n 's/^project(ScenarioCropper VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || {
    echo "package: no version in CMakeLists.txt" >&2
    exit 1
}
revision=$(git rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    revision="$revision with changes"
fi
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)

echo "== package: Linux programs"
if [ ! -f build/release/CMakeCache.txt ]; then
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/release -j2 --target ScenarioCropper scenario-crop
echo "== package: Windows programs"
bash scripts/build-windows.sh ScenarioCropper scenario-crop
qt_prefix=$(bash scripts/build-windows-qt.sh 2>/dev/null)

dist=dist
stage=$dist/stage
rm -rf "$stage"
mkdir -p "$stage"
windows=$stage/windows
linux_name=ScenarioCropper-$version-linux-x86_64
linux=$stage/$linux_name
zip_file=$dist/ScenarioCropper-$version-win64.zip
tar_file=$dist/$linux_name.tar.gz

# A read-me with the version, its lines ended as the system's own editor expects.
write_readme() {
    local template=$1 target=$2 line_end=$3
    sed -e "s/@VERSION@/$version/g" -e "s/\$/$line_end/" "$template" >"$target"
}

mkdir -p "$windows/Maps" "$linux/Maps"
cp samples/Maps/* "$windows/Maps/"
cp samples/Maps/* "$linux/Maps/"
x86_64-w64-mingw32-strip -o "$windows/ScenarioCropper.exe" build/windows/src/app/ScenarioCropper.exe
x86_64-w64-mingw32-strip -o "$windows/scenario-crop.exe" build/windows/src/cli/scenario-crop.exe
strip -o "$linux/ScenarioCropper" build/release/src/app/ScenarioCropper
strip -o "$linux/scenario-crop" build/release/src/cli/scenario-crop
write_readme packaging/README-windows.txt "$windows/README.txt" $'\r'
write_readme packaging/README-linux.txt "$linux/README.txt" ""

# The licenses: Qt's, as the Qt build collected them; the runtime of the MinGW-w64 compilers,
# which is linked in too; the program's own.
licenses=$windows/LICENSES
mkdir -p "$licenses/MinGW-w64"
cp -r "$qt_prefix/licenses" "$licenses/Qt"
dsc=$(cd "$licenses/Qt" && ls qt6-base_*.dsc)
qt_debian_version=${dsc#qt6-base_}
qt_debian_version=${qt_debian_version%.dsc}
sed -e "s/@VERSION@/$version/g" -e "s/@REVISION@/$revision/g" -e "s/@QT_DSC@/$dsc/g" \
    -e "s/@QT_VERSION@/${qt_debian_version%%+*}/g" -e "s/@QT_DEBIAN_VERSION@/$qt_debian_version/g" \
    -e "s/@QT_DEBIAN_VERSION_URL@/${qt_debian_version//+/%2B}/g" -e 's/$/\r/' \
    packaging/Qt-README.txt >"$licenses/Qt/README.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licenses/MinGW-w64/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
    "$licenses/MinGW-w64/gcc-runtime.txt"
cp LICENSE "$licenses/ScenarioCropper-LICENSE.txt"
mkdir -p "$linux/LICENSES"
cp LICENSE "$linux/LICENSES/ScenarioCropper-LICENSE.txt"

find "$stage" -exec touch -h -d "@$stamp" {} +
rm -f "$zip_file" "$tar_file"
(cd "$windows" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort |
    zip -q -X -@ "$OLDPWD/$zip_file")
tar -C "$stage" --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner \
    -cf - "$linux_name" | gzip -n -9 >"$tar_file"
rm -rf "$stage"

echo "== package: checking the packages"
bash tests/windows/package_test.sh "$zip_file" "$tar_file" "$version"
echo "package: $zip_file ($(du -k "$zip_file" | cut -f1) KiB), $tar_file" \
    "($(du -k "$tar_file" | cut -f1) KiB) in $((SECONDS - start)) s"

#!/usr/bin/env bash
# Builds the static Qt for 64-bit Windows that ScenarioCropper.exe is linked with, once per
# machine, and prints its install prefix on the last line of its standard output.
#
# The Qt is Debian's own qt6-base source package, of the version of the host Qt whose moc, rcc
# and uic the cross build runs (the two must be one version). apt fetches it through a deb-src
# list and package lists of this script's own, so the machine's lists stay as they are, and
# checks every file against the archive's signed index. Debian's security fixes and our patches
# of scripts/windows-qt are applied, and it is configured with the switches of
# scripts/windows-qt/configure-options.txt and the compilers of cmake/mingw-w64-compilers.cmake.
#
# It is installed into a cache outside the clone,
#     ${XDG_CACHE_HOME:-~/.cache}/scenario-cropper/qt-VERSION-HASH
# HASH standing for everything the build depends on (the Debian version, the compiler's version,
# the switches, the patches and the toolchain file), so that later runs and other clones on this
# machine reuse it at once and a change of switches builds a new one. The Qt is installed into a
# staging folder first, stamped as complete, and takes its name in one rename: a folder of that
# name without the stamp is never used, but removed and built again. An interrupted build goes
# on where it stopped, from its work folder qt-VERSION-HASH.work, which goes once the Qt is in.
#
# The first build compiles about 900 files: some 40 minutes on two idle cores, 2.5 GB of disk
# while it builds, about 100 MB once installed. The script prints the time of each step.
#
# Usage: bash scripts/build-windows-qt.sh [--print-prefix]
#   --print-prefix   print where the Qt is (or would be) installed and do nothing else
# Environment:
#   CROPPER_QT_JOBS=N             compile jobs (default: the number of processors)
#   CROPPER_QT_CCACHE=1           compile through ccache, for rebuilds after a change of switches
#   CROPPER_QT_FAKE_BUILD=SECONDS for the test of this script: instead of fetching and building
#                                 Qt, "build" a few files in SECONDS seconds (or fail, given
#                                 "fail"); a cache of its own hash
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
recipe=scripts/windows-qt
toolchain=cmake/mingw-w64-compilers.cmake

say() { echo "windows-qt: $*" >&2; }
die() {
    say "$*"
    exit 1
}
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

fake=${CROPPER_QT_FAKE_BUILD:-}
# What ccache needs to reuse objects compiled with Qt's precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
    die "the host Qt tools (qt6-base-dev-tools) are not installed: run scripts/install-deps.sh"
upstream_version=${source_version#*:}
upstream_version=${upstream_version%%[+-]*}
compiler_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || true)

# Everything the installed Qt depends on; the switches and patches by their text.
recipe_text() {
    echo "qt6-base $source_version"
    echo "g++-mingw-w64-x86-64-posix $compiler_version"
    [ -z "$fake" ] || echo "fake build"
    local file
    for file in "$recipe"/configure-options.txt "$recipe"/debian-patches.txt "$recipe"/*.patch \
        "$toolchain"; do
        echo "== $file"
        cat "$file"
    done
}
hash=$(recipe_text | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/scenario-cropper
name=qt-$upstream_version-$hash
prefix=$cache/$name
work=$cache/$name.work
stamp=$prefix/.scenario-cropper-complete

if [ "${1:-}" = --print-prefix ]; then
    echo "$prefix"
    exit 0
fi
[ $# -eq 0 ] || die "usage: bash scripts/build-windows-qt.sh [--print-prefix]"

complete() { [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ]; }

started=$SECONDS
mkdir -p "$cache"
# One build of a recipe at a time: a second run waits for the first and then takes its Qt.
exec 8>"$cache/$name.lock"
if ! flock -n 8; then
    say "another run is building this Qt; waiting for it"
    flock 8
fi
if complete; then
    say "Qt $upstream_version for Windows, built before: $prefix ($((SECONDS - started)) s)"
    echo "$prefix"
    exit 0
fi
if [ -e "$prefix" ]; then
    say "removing $prefix: it is not a complete build"
    rm -rf "$prefix"
fi

# The machine's Debian archives, as a source list of their deb-src lines.
write_source_lists() {
    local lists=$1
    mkdir -p "$lists/sources.list.d"
    : >"$lists/sources.list"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' "$file" >>"$lists/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ && !/(^|\n)Enabled: *no/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' "$file" \
            >>"$lists/sources.list.d/debian-src.sources"
    done
    grep -q . "$lists/sources.list" "$lists"/sources.list.d/* ||
        die "apt's sources name no Debian archive to fetch qt6-base from"
}

# Fetches the source package, checked by apt, unpacks it and applies the patches.
fetch_source() {
    local apt=$work/apt
    rm -rf "$apt" "$work/source" "$work/source.partial"
    mkdir -p "$apt/lists/partial" "$apt/cache" "$work/download"
    write_source_lists "$apt"
    local options=(-o "Dir::Etc::sourcelist=$apt/sources.list"
        -o "Dir::Etc::sourceparts=$apt/sources.list.d" -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache=$apt/cache" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get "${options[@]}" -q update >"$work/fetch.log" 2>&1 ||
        die "apt-get update of the source lists failed (log: $work/fetch.log)"
    (cd "$work/download" &&
        apt-get "${options[@]}" -q source --download-only "qt6-base=$source_version") \
        >>"$work/fetch.log" 2>&1 || die "apt-get source qt6-base failed (log: $work/fetch.log)"
    dpkg-source --skip-patches -x "$work/download/qt6-base_${source_version#*:}.dsc" \
        "$work/source.partial" >>"$work/fetch.log" 2>&1 ||
        die "unpacking the source failed (log: $work/fetch.log)"
    local patch
    for patch in $(grep -v '^#' "$recipe/debian-patches.txt"); do
        patch -d "$work/source.partial" -p1 --batch --quiet \
            <"$work/source.partial/debian/patches/$patch" || die "Debian's $patch does not apply"
    done
    for patch in "$recipe"/*.patch; do
        patch -d "$work/source.partial" -p1 --batch --quiet <"$patch" || die "$patch does not apply"
    done
    mv "$work/source.partial" "$work/source"
}

configure_qt() {
    local options=()
    mapfile -t options < <(grep -v -e '^#' -e '^[[:space:]]*$' "$recipe/configure-options.txt")
    if [ "${CROPPER_QT_CCACHE:-}" = 1 ]; then
        options+=(-DQT_USE_CCACHE=ON)
    fi
    rm -rf "$work/build"
    mkdir -p "$work/build"
    local multiarch
    multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
    cmake -S "$work/source" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        "${options[@]}" >"$work/configure.log" 2>&1 ||
        die "configuring Qt failed (log: $work/configure.log)"
    touch "$work/build/.configured"
}

# Builds with ninja, resuming an interrupted build; shows a line every 100 steps.
build_qt() {
    local jobs=${CROPPER_QT_JOBS:-$(nproc)}
    if ! cmake --build "$work/build" --parallel "$jobs" 2>&1 | tee -a "$work/build.log" |
        awk -v start="$SECONDS" 'match($0, /^\[[0-9]+\/[0-9]+\]/) {
                split(substr($0, 2, RLENGTH - 2), step, "/")
                if (step[1] % 100 == 0 || step[1] == step[2])
                    printf "windows-qt: step %d of %d\n", step[1], step[2] > "/dev/stderr" }'; then
        tail -n 40 "$work/build.log" >&2
        die "building Qt failed (log: $work/build.log; the next run goes on from there)"
    fi
}

install_qt() {
    rm -rf "$work/staging"
    DESTDIR="$work/staging" cmake --install "$work/build" >"$work/install.log" 2>&1 ||
        die "installing Qt failed (log: $work/install.log)"
    install_licenses "$work/staging$prefix/licenses"
}

# Beside the Qt, for whoever passes it on in a program (scripts/package.sh): Qt's license texts,
# each third-party part's description (qt_attribution.json) with its license texts, Debian's
# summary of them all (debian/copyright), the signed description of the source package and our
# patches and switches.
install_licenses() {
    local licenses=$1 source=$work/source
    mkdir -p "$licenses/patches"
    cp -r "$source/LICENSES" "$licenses/LICENSES"
    cp "$source/debian/copyright" "$licenses/debian-copyright"
    cp "$work"/download/*.dsc "$licenses/"
    cp "$recipe"/configure-options.txt "$recipe"/debian-patches.txt "$recipe"/*.patch "$toolchain" \
        "$licenses/patches/"
    (cd "$source" && find src -name qt_attribution.json -print0 | xargs -0 perl -MJSON::PP \
        -MFile::Basename -e 'for my $file (@ARGV) {
            print "$file\n";
            my $parts = JSON::PP->new->utf8->loose->relaxed
                ->decode(do { local (@ARGV, $/) = ($file); <> });
            for my $part (ref $parts eq "ARRAY" ? @$parts : ($parts)) {
                for my $license (grep { defined } $part->{LicenseFile},
                                 @{ $part->{LicenseFiles} // [] }) {
                    print dirname($file) . "/$license\n";
                }
            }
        }') | sort -u | while IFS= read -r file; do
        (cd "$source" && cp --parents "$(realpath --relative-to=. "$file")" "$licenses/")
    done
}

# The fake steps of the script's own test: files where the real ones would be, slowly.
fake_build() {
    [ "$fake" != fail ] || die "building Qt failed (a fake build asked to fail)"
    mkdir -p "$work/build"
    sleep "$fake"
    touch "$work/build/.configured"
}
fake_install() {
    rm -rf "$work/staging"
    mkdir -p "$work/staging$prefix/lib/cmake/Qt6"
    echo "# a fake Qt for the test of build-windows-qt.sh" \
        >"$work/staging$prefix/lib/cmake/Qt6/Qt6Config.cmake"
    mkdir -p "$work/staging$prefix/licenses"
}

mkdir -p "$work"
say "building Qt $upstream_version for Windows into $prefix"
step_start=$SECONDS
if [ -n "$fake" ]; then
    fake_build
    fake_install
    timings="a fake build"
else
    [ -d "$work/source" ] || fetch_source
    fetched=$((SECONDS - step_start))
    step_start=$SECONDS
    [ -f "$work/build/.configured" ] || configure_qt
    configured=$((SECONDS - step_start))
    step_start=$SECONDS
    say "compiling (log: $work/build.log)"
    build_qt
    built=$((SECONDS - step_start))
    step_start=$SECONDS
    install_qt
    installed=$((SECONDS - step_start))
    timings="fetch $fetched s, configure $configured s, build $(minutes "$built"), install $installed s"
fi
# The stamp goes in last, and the whole folder takes its name in one step.
echo "$hash" >"$work/staging$prefix/.scenario-cropper-complete"
mv "$work/staging$prefix" "$prefix"
rm -rf "$work"
say "Qt $upstream_version for Windows built in $(minutes $((SECONDS - started))) ($timings): $prefix"
echo "$prefix"

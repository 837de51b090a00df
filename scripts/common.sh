# shellcheck shell=bash disable=SC2034  # the variables are read by the scripts that source this
# Helpers shared by scripts/package.sh and scripts/test.sh; sourced, not run.
#
# Index: paths and settings · Debian packages · the two builds · release package · Wine.
#
# Both commands build into the same trees with the same options, so the binary the tests
# check is the binary the package ships, and running one after the other rebuilds nothing.

#-----------------------------------------------------------------------------
# Paths and settings
#-----------------------------------------------------------------------------
HW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
HW_BUILD=$HW_ROOT/build
HW_WIN_BUILD=$HW_BUILD/win
HW_NATIVE_BUILD=$HW_BUILD/native
HW_CLANG_BUILD=$HW_BUILD/clang
HW_DIST=$HW_BUILD/dist
# Parallel jobs for builds and ctest; HEARTHWOOD_JOBS caps them on a shared machine.
HW_JOBS=${HEARTHWOOD_JOBS:-$(nproc)}

# Wine runs quietly, in a prefix of its own inside the build tree unless the caller names one
# (the tests share theirs this way): a setting the caller made is kept, never replaced.
export WINEPREFIX=${WINEPREFIX:-$HW_BUILD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
HW_WINE=/usr/lib/wine/wine64
HW_WINESERVER=/usr/lib/wine/wineserver64

# Wine passes console output and file names through the host's character set: under the C
# locale of a bare machine (no LANG set, as in a minimal container) every letter beyond ASCII
# comes out as "?". A locale whose character set is not UTF-8 (or one that is not installed)
# gives way to C.UTF-8, which every Debian has; a UTF-8 one is kept.
hw_utf8_locale() {
  [[ $(locale charmap 2>/dev/null) == UTF-8 ]] && return 0
  export LC_ALL=C.UTF-8
}
hw_utf8_locale

# What the release package needs, as Debian packages: the Windows build, Wine to show it
# running, zip.
HW_RELEASE_PACKAGES=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # cross compiler, dlltool, objdump
  wine64 wine                              # the Windows host double and its runner
  zip unzip                                # the release package
)

# Everything the tests need as well.
HW_PACKAGES=(
  cmake ninja-build g++ clang              # native build; clang checks the warnings
  llvm lld                                 # the MSVC-mode check of the host imports
  libclang-rt-14-dev                       # libFuzzer and the sanitizer runtimes for clang
  libgtest-dev libgmock-dev libbenchmark-dev
  googletest                               # GoogleTest's sources, built for the Windows unit tests
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64  # cross compiler, dlltool, objdump
  wine64 wine                              # the Windows host double and its runner
  zip unzip                                # the release package
  chromium python3                         # a scene's HTML timeline rendered and read in its test
)

hw_step() { printf '\n==> %s\n' "$*"; }

# The checks of tests/check_*.sh gather their faults and report them all at the end: a line
# "FAIL: ..." each and exit 1, or the given lines of success and exit 0.
hw_faults=()
hw_fail() { hw_faults+=("$*"); }
hw_have_faults() { ((${#hw_faults[@]})); }
hw_finish() {
  if hw_have_faults; then
    local fault
    for fault in "${hw_faults[@]}"; do echo "FAIL: $fault"; done
    exit 1
  fi
  printf '%s\n' "$@"
  exit 0
}

# Runs a command and says how long it took.
hw_timed() {
  local start=$SECONDS
  "$@"
  printf '    (%ss)\n' $((SECONDS - start))
}

#-----------------------------------------------------------------------------
# Debian packages
#-----------------------------------------------------------------------------
hw_installed() { dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed$'; }

# Prints those of the given packages that are not installed, on one line; nothing on a
# machine without dpkg, whose builds then say themselves what they miss.
hw_missing_packages() {
  command -v dpkg-query >/dev/null || return 0
  local installed missing=() pkg
  # One query for all (play.sh asks on every run): "installed:NAME" for each one installed.
  installed=" $(dpkg-query -W -f='${db:Status-Status}:${Package} ' "$@" 2>/dev/null) " || true
  for pkg in "$@"; do
    [[ $installed == *" installed:$pkg "* ]] || missing+=("$pkg")
  done
  echo "${missing[*]}"
}

# Installs the missing ones when run as root; otherwise names them and stops.
hw_require_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    hw_installed "$pkg" || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  hw_step "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
}

#-----------------------------------------------------------------------------
# The two builds
#-----------------------------------------------------------------------------
# Both builds are the CMake presets of CMakePresets.json ("mingw" in build/win, "native" in
# build/native), with warnings as errors and every optional piece required, so that a
# missing tool fails here instead of leaving a test out.

# Windows cross build: Hearthwood.asi, the checker, the host double and its runners, and the
# tests that run on Windows. Release is what ships. With target names, only those. With
# HW_REQUIRE_WINDOWS_UNIT_TESTS set (scripts/test.sh), missing GoogleTest sources fail the
# build instead of leaving the Windows unit tests out.
hw_build_windows() {
  local targets=() options=(-DHEARTHWOOD_WERROR=ON)
  (($#)) && targets=(--target "$@")
  [[ -n ${HW_REQUIRE_WINDOWS_UNIT_TESTS-} ]] && options+=(-DHEARTHWOOD_WINDOWS_UNIT_TESTS=ON)
  hw_step "Windows build ($HW_WIN_BUILD, preset mingw)${*:+: $*}"
  (cd "$HW_ROOT" && cmake --preset mingw "${options[@]}" >/dev/null)
  hw_timed cmake --build "$HW_WIN_BUILD" -j "$HW_JOBS" "${targets[@]}"
}

# Native build: core, simulated host, tests, benchmark, fuzzer, soak, tools. It knows the
# Windows build, so the binary checks and the Wine tests run against it. With target names,
# only those.
hw_build_native() {
  local targets=()
  (($#)) && targets=(--target "$@")
  hw_step "Native build ($HW_NATIVE_BUILD, preset native)${*:+: $*}"
  (cd "$HW_ROOT" && cmake --preset native -DHEARTHWOOD_WERROR=ON -DHEARTHWOOD_WIN_BUILD_DIR="$HW_WIN_BUILD" \
    -DHEARTHWOOD_BENCH=ON -DHEARTHWOOD_FUZZ=ON -DHEARTHWOOD_SOAK=ON -DHEARTHWOOD_HTML_TEST=ON >/dev/null)
  hw_timed cmake --build "$HW_NATIVE_BUILD" -j "$HW_JOBS" "${targets[@]}"
}

# The portable code once more with clang and -Wpedantic: its warnings stay clean on both
# compilers, and it uses no extension of GCC's that cl would refuse.
hw_build_with_clang() {
  hw_step "Plugin core, simulator and tools with clang ($HW_CLANG_BUILD)"
  cmake -G Ninja -S "$HW_ROOT" -B "$HW_CLANG_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Wpedantic \
    -DHEARTHWOOD_WERROR=ON -DHEARTHWOOD_BENCH=OFF -DHEARTHWOOD_FUZZ=OFF -DHEARTHWOOD_SOAK=OFF -DHEARTHWOOD_HTML_TEST=OFF >/dev/null
  hw_timed cmake --build "$HW_CLANG_BUILD" -j "$HW_JOBS" --target hearthwood_core hearthwood_sim_native hearthwood_play_native \
    hearthwood-play hearthwood-ini
}

# What scripts/play.sh needs to build what it plays, and to play it: under Wine the Windows
# tree with Wine; with --native the native tree, configured as hw_build_native configures it,
# with every optional piece required.
HW_PLAY_WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine)
HW_PLAY_NATIVE_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  chromium python3)

# Builds in one tree take turns: runs of scripts/play.sh started side by side share it, and
# two builds at once in one tree would write the same files. hw_lock_build_tree DIR waits
# for the lock of DIR (the file DIR/.hearthwood-build.lock, DIR made if missing) and holds it
# until hw_unlock_build_tree or the end of the script. Programs started meanwhile hold it too:
# release it before starting one that outlives the script (a wineserver).
hw_lock_build_tree() {
  mkdir -p "$1"
  exec {HW_BUILD_LOCK}>"$1/.hearthwood-build.lock"
  flock "$HW_BUILD_LOCK"
}
hw_unlock_build_tree() { exec {HW_BUILD_LOCK}>&-; }

# The project version, as the Windows build (default build/win) wrote it from the CMake project.
hw_version() {
  local file=${1:-$HW_WIN_BUILD}/hearthwood-version.txt
  [[ -s $file ]] || { echo "No $file: is the Windows build configured?" >&2; exit 1; }
  tr -d '[:space:]' <"$file"
}

#-----------------------------------------------------------------------------
# Release package
#-----------------------------------------------------------------------------
# The time the zip's entries carry, in seconds since 1970: SOURCE_DATE_EPOCH when it is set,
# else the last commit's, so that one commit always gives the same zip. A tree without its git
# history (an unpacked source archive) takes the time of its newest file among those given,
# and says so. Zip times start in 1980 and count in steps of two seconds.
hw_source_date_epoch() {
  local time top
  if [[ -n ${SOURCE_DATE_EPOCH-} ]]; then
    [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || {
      echo "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not '$SOURCE_DATE_EPOCH'" >&2
      return 1
    }
    time=$SOURCE_DATE_EPOCH
  elif top=$(git -C "$HW_ROOT" rev-parse --show-toplevel 2>/dev/null) && [[ $top -ef $HW_ROOT ]] &&
    time=$(git -C "$HW_ROOT" log -1 --format=%ct 2>/dev/null) && [[ -n $time ]]; then
    :
  else
    time=$(stat -c %Y "$@" | sort -n | tail -n 1)
    echo "No git history in $HW_ROOT: the zip's entries carry the time of its newest source file," \
      "$(date -u -d "@$time" '+%Y-%m-%d %H:%M:%S UTC'); set SOURCE_DATE_EPOCH to choose another." >&2
  fi
  ((time < 315532800)) && time=315532800  # 1980-01-01, the first time a zip entry can carry
  echo $((time - time % 2))
}

# A text file for Notepad: CRLF line ends, and @VERSION@ replaced by the version.
hw_windows_text() {
  sed -e 's/\r$//' -e "s/@VERSION@/$2/g" -e 's/$/\r/' "$1"
}

# A settings file for Notepad: the same lines with CRLF line ends, and nothing else changed.
# Notepad before Windows 10 1809 shows a file of bare line feeds as one line; the plugin and the
# checker read both alike.
hw_windows_settings() {
  sed -e 's/\r$//' -e 's/$/\r/' "$1"
}

# Says why the texts of the tree are not ready for a release of the version, one line per
# reason with what to change, and fails; says nothing when they are: the changelog needs a
# section of the version with the release date, and the player's guide shows its version
# through @VERSION@ and no other version.
hw_check_release_texts() {
  local version=$1 changelog=$HW_ROOT/CHANGELOG.md guide=$HW_ROOT/dist/README.txt heading date line shown
  local reasons=() pattern="^## \[${version//./\\.}\]"
  heading=$(grep -m 1 -E "$pattern" "$changelog" 2>/dev/null)
  if [[ -z $heading ]]; then
    reasons+=("CHANGELOG.md has no section for $version: move the entries of '## [Unreleased]' into a section
    '## [$version] - YYYY-MM-DD' below it, dated the day of the release")
  elif [[ ! $heading =~ ^"## [$version] - "([0-9]{4}-[0-9]{2}-[0-9]{2})$ ]] ||
    ! date=$(date -u -d "${BASH_REMATCH[1]}" +%F 2>/dev/null) || [[ $date != "${BASH_REMATCH[1]}" ]]; then
    reasons+=("CHANGELOG.md has '$heading', without a valid release date: write it as '## [$version] - YYYY-MM-DD'")
  fi
  grep -q '^Version @VERSION@$' "$guide" 2>/dev/null ||
    reasons+=("dist/README.txt does not show its version: keep the line 'Version @VERSION@' under its title")
  # Another version written out: "1.0.0" left from an earlier release, say.
  while IFS=: read -r line shown; do
    [[ $shown == "$version" ]] ||
      reasons+=("dist/README.txt shows version $shown on line $line, but this is $version: write @VERSION@ there")
  done < <(grep -noP '(?<![0-9.])[0-9]+\.[0-9]+\.[0-9]+(?!\.?[0-9])' "$guide" 2>/dev/null)
  ((${#reasons[@]} == 0)) && return 0
  echo "Not packaging Hearthwood $version:" >&2
  printf '  %s\n' "${reasons[@]}" >&2
  return 1
}

# Builds Hearthwood-<version>-win64.zip and its .sha256 from a Windows build (default
# build/win) into a folder (default build/dist), and sets HW_PACKAGE to the zip. The
# package test calls it on the trees it checks, so it checks what this function makes.
# A tree whose texts are not ready for the release is refused (hw_check_release_texts).
#
# The zip: the plugin and its settings, the settings checker, the player's guide, the
# licence, the third-party notices, the changelog, and the settings in other languages; every
# text and settings file in it has CRLF line ends, for Notepad.
hw_assemble_package() {
  local win=${1:-$HW_WIN_BUILD} out=${2:-$HW_DIST} version name stage time file
  local sources=("$HW_ROOT/dist/Hearthwood.ini" "$HW_ROOT/dist/README.txt" "$HW_ROOT/LICENSE" "$HW_ROOT/CHANGELOG.md")
  local notices languages
  # In byte order whatever the locale, as the zip lists them.
  mapfile -t notices < <(LC_ALL=C ls -d "$HW_ROOT"/dist/notices/[0-9]*.txt)
  mapfile -t languages < <(cd "$HW_ROOT/dist" && LC_ALL=C ls -d lang/Hearthwood.*.ini)
  version=$(hw_version "$win")
  hw_check_release_texts "$version" || return 1
  name=Hearthwood-$version-win64.zip
  time=$(hw_source_date_epoch "${sources[@]}" "${notices[@]}" "${languages[@]/#/$HW_ROOT/dist/}") || return 1
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  stage=$out/stage
  rm -rf "${stage:?}" "${out:?}/$name" "$out/$name.sha256"
  mkdir -p "$stage/lang"
  cp "$win/Hearthwood.asi" "$win/hearthwood-ini.exe" "$stage/"
  for file in Hearthwood.ini "${languages[@]}"; do hw_windows_settings "$HW_ROOT/dist/$file" >"$stage/$file"; done
  hw_windows_text "$HW_ROOT/dist/README.txt" "$version" >"$stage/README.txt"
  hw_windows_text "$HW_ROOT/LICENSE" "$version" >"$stage/LICENSE.txt"
  hw_windows_text "$HW_ROOT/CHANGELOG.md" "$version" >"$stage/CHANGELOG.md"
  for file in "${notices[@]}"; do hw_windows_text "$file" "$version"; done >"$stage/THIRD-PARTY-NOTICES.txt"
  # Fixed times, modes, order and no extra attributes or folder entries: the same inputs give
  # the same zip.
  chmod 0644 "$stage"/*.* "$stage"/lang/*
  touch -d "@$time" "$stage"/*.* "$stage"/lang/*
  (cd "$stage" && TZ=UTC zip -X -D -q "$out/$name" Hearthwood.asi Hearthwood.ini README.txt hearthwood-ini.exe \
    LICENSE.txt THIRD-PARTY-NOTICES.txt CHANGELOG.md "${languages[@]}")
  (cd "$out" && sha256sum "$name" >"$name.sha256")
  rm -rf "$stage"
  HW_PACKAGE=$out/$name
}

#-----------------------------------------------------------------------------
# Wine
#-----------------------------------------------------------------------------
# Creates the prefix once, before anything runs in it: parallel first runs would race.
hw_init_wineprefix() {
  [[ -f $WINEPREFIX/system.reg ]] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Tests running side by side may all find it missing: the first makes it, the others wait.
  local lock
  exec {lock}>"$WINEPREFIX.lock"
  flock "$lock"
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    hw_step "Wine prefix ($WINEPREFIX)"
    # Messages about the missing 32-bit side are expected; only the prefix made counts.
    "$HW_WINE" wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1 || true
    "$HW_WINESERVER" -w
  fi
  exec {lock}>&-
  [[ -f $WINEPREFIX/system.reg ]] || { echo "wineboot failed, see $WINEPREFIX.wineboot.log" >&2; exit 1; }
}

#-----------------------------------------------------------------------------
# Headless Chromium
#-----------------------------------------------------------------------------
# For the HTML timeline's test and the README's screenshot: no first-run work, no background
# requests of its own where flags can stop them, a profile of its own (PROFILE, made empty);
# the sandbox needs a user other than root.
#   hw_chromium CHROMIUM PROFILE ARGS...
hw_chromium() {
  local chromium=$1 profile=$2
  shift 2
  rm -rf "$profile"
  mkdir -p "$profile"
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync "--user-data-dir=$profile")
  [[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)
  "$chromium" "${flags[@]}" "$@"
}

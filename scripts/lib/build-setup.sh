# Sourced by the scripts that configure a build folder; $top is the top folder
# of the sources. Every build is generated for Ninja.

# CMake cannot switch the generator of a folder it has configured: a folder
# configured earlier for another generator (Make) is made afresh.
ninja_folder() {
    local cache="$1/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        echo "$(basename "$0"): $1 was configured for another generator; configuring it afresh for Ninja" >&2
        rm -rf "$1"
    fi
}

# The development and test builds compile through ccache. Paths under the top
# folder are hashed relative to the build folder and the build folder itself is
# not hashed (Debug objects would otherwise carry it), so clones in other
# folders share the cached objects. Pass "${compiler_cache[@]}" to cmake.
compiler_cache=()
use_compiler_cache() {
    export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
    unset CCACHE_DISABLE
    compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}

# A build that must compile every object itself (the package, whose two
# builds are compared byte for byte): no launcher from the environment or an
# earlier configuration, and ccache off should the compiler itself be its
# masquerading link.
no_compiler_cache() {
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
    export CCACHE_DISABLE=1
    compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
}

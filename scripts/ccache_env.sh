# Sourced by the build scripts from the top of the checkout. The compiler
# cache lives in the user's cache folder with a size limit; paths below the
# checkout are hashed relative to it and the build folder is left out of
# the hash, so clones in other folders hit each other's entries.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-3G}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# With KZ_TEST_PCH the test binaries share a precompiled header of the test
# framework, which these let the cache take.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

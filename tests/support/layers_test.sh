#!/usr/bin/env bash
# The folders of a layered library include only the folders before them in
# its order (and themselves): a header that reaches upward would tie a lower
# concern to a higher one.
#   layers_test.sh ROOT INCLUDE-PREFIX FOLDER...
set -euo pipefail
root=$1 prefix=$2
shift 2
folders=("$@")
status=0
for ((i = 0; i < ${#folders[@]}; ++i)); do
    for ((j = i + 1; j < ${#folders[@]}; ++j)); do
        if hits=$(grep -rn --include='*.h' --include='*.cpp' \
                  "#include \"${prefix}${folders[j]}/" "$root/${folders[i]}"); then
            echo "${folders[i]} includes the later ${folders[j]}:"
            echo "$hits"
            status=1
        fi
    done
done
exit $status

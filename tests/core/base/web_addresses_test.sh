#!/usr/bin/env bash
# Usage: web_addresses_test.sh CMAKE CHECKER
# Each case: whether the checker accepts it, the check host, the web site,
# the forum thread.
set -u
cmake=$1
checker=$2
site=http://orvane.example/
forum='http://forum.orvane.example/showthread.php?t=1375'
failures=0

check() {
    local expected=$1 host=$2 web=$3 thread=$4
    if "$cmake" -DCHECK_HOST="$host" -DWEB_SITE="$web" -DFORUM_THREAD="$thread" -P "$checker" \
        >/dev/null 2>&1; then
        actual=accepted
    else
        actual=refused
    fi
    if [ "$actual" != "$expected" ]; then
        echo "expected $expected, was $actual: host '$host', site '$web', forum '$thread'"
        failures=$((failures + 1))
    fi
}

check accepted sites.orvane.example "$site" "$forum"
check accepted updates.example.org:8443 https://example.org/sim/ 'https://forum.example.org/t/12?page=2&x=%20'
check accepted localhost http://localhost:8080 "$forum"
check refused '' "$site" "$forum"
check refused https://sites.orvane.example "$site" "$forum"
check refused 'sites.orvane.example/other' "$site" "$forum"
check refused 'evil";system("x' "$site" "$forum"
check refused sites.orvane.example 'javascript:alert(1)' "$forum"
check refused sites.orvane.example 'file:///etc/passwd' "$forum"
check refused sites.orvane.example 'http://example.org/"quote' "$forum"
check refused sites.orvane.example "$site" 'http://example.org/a\b'
check refused sites.orvane.example "$site" 'http://example.org/a b'
check refused sites.orvane.example "$site" ''

[ "$failures" -eq 0 ] && echo "all cases as expected"
exit "$failures"

#!/usr/bin/env bash
# Checks generated files with one very long piece of markup, and with a
# million attributes on one element. A tag or comment of more than 64 MB ends
# the file with a fatal problem (exit code 2) once that much of it is read, so
# that memory does not grow with it; one of exactly 64 MB is read. The
# reports of the long tokens are compared whole; the files with a million
# attributes must end with their exit code and summary line.
#
# The hard cases of the first pass's quick look (a quote left open near the
# start, middle or end, every unit on one line, a line of more than 16 MB, a
# tag over the bounds of the reads, both parts of a file read in two) and a
# chart row with a hundred thousand points beyond the chart's, in files of 4
# to 17 MB, must give the report and exit code of the program whose first
# pass is the parser's own.
#
# Usage: large_tokens.sh <checker> <checker with the parser's first pass> [--sanitized]
# Without --sanitized it also bounds the peak memory of the check of an
# unclosed 256 MB attribute (the sanitizers' own memory would blur it).
set -euo pipefail
checker="$(realpath "$1")"
parser_checker="$(realpath "$2")"
sanitized="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Under the sanitizers a tenth of the attributes: each one is a problem, and
# the sanitized build is slow enough without.
attributes=1000000
[ "$sanitized" = "--sanitized" ] && attributes=100000

python3 - "$attributes" <<'EOF'
import sys
limit = 64 * 1024 * 1024
attributes = int(sys.argv[1])
head = b'<?xml version="1.0" encoding="UTF-8"?>\n<Base FormatVersion="2" Content="HardwareArticles">\n'
record = b'  <Record Code="A-1" Description="Handle" MU="pcs" ConsumptionCategory="FER" Price="1.5" Currency="EUR"/>\n'
tail = b'</Base>\n'

def write(name, *parts):
    with open(name, 'wb') as f:
        for p in parts:
            f.write(p)

def run_of(byte, n):
    return bytes([byte]) * n

# Tags and comments: "<!--" and "-->" make a comment 7 bytes longer than its text.
write('attribute.xml', head, b'  <Record Code="A-1" Description="', run_of(0x61, limit), b'"/>\n', record, tail)
write('comment.xml', head, b'  <!--', run_of(0x63, limit), b'-->\n', record, tail)
write('comment_at_limit.xml', head, b'  <!--', run_of(0x63, limit - 7), b'-->\n', record, tail)
write('comment_over_limit.xml', head, b'  <!--', run_of(0x63, limit - 6), b'-->\n', record, tail)
write('unclosed.xml', head, b'  <Record Code="A-1" Description="', run_of(0x61, 4 * limit))
# A million attributes: unknown ones on a record, and on the root of a format 1
# file, which ignores them.
many = b''.join(b' a%d="%d"' % (i, i % 10) for i in range(attributes))
write('record_attributes.xml', head, b'  <Record Code="A-1" MU="pcs"', many, b'/>\n', tail)
write('root_attributes.xml', b'<?xml version="1.0" encoding="UTF-8"?>\n<Base Content="HardwareArticles"', many,
      b'>\n', record, tail)
EOF

fail() {
  echo "FAIL large_tokens: $*"
  exit 1
}

# Runs the checker; the exit code must be the expected one.
check() {
  local expected="$1" name="$2"
  shift 2
  local code=0
  "$checker" "$@" >"$name.out" 2>"$name.err" || code=$?
  [ "$code" = "$expected" ] || fail "$name: exit code $code, expected $expected: $(head -c 2000 "$name.out" "$name.err")"
}

# The whole report, with CR LF line ends, against the lines given.
same() {
  local name="$1"
  shift
  printf '%s\r\n' "$@" >"$name.expected"
  cmp -s "$name.expected" "$name.out" || fail "$name: the report differs: $(diff "$name.expected" "$name.out" | cat -A | head -40)"
}

version='KaveloXmlCheck 2026.0.81-dev+4849bb2a (a development build of the Kavelo import after release 2026.0.80, not a release) - checks Kavelo hardware XML format 2, which Kavelo 2026.0.81 and newer import'
fatal_lines() { # file, position, message
  echo "$version"
  echo ""
  echo "hardware-articles: $1"
  echo "FATAL: a tag or comment of more than 64 MB: the file cannot be read."
  echo "Unknown file or incompatible version !"
  echo "($2) $3"
  echo "No value of the format comes near 64 MB: look for a quote or a comment that is not closed there."
  echo ""
  echo "Result: FATAL - a file cannot be imported (exit code 2)."
}

for name in attribute comment comment_over_limit; do
  check 2 "$name" hardware-articles "$name.xml"
  mapfile -t lines < <(fatal_lines "$name.xml" 3:3 "a tag or comment is longer than 64 MB")
  same "$name" "${lines[@]}"
done

check 2 comment.ro hardware-articles comment.xml --lang ro
grep -q $'^(3:3) o etichetă sau un comentariu are mai mult de 64 MB\r$' comment.ro.out ||
  fail "comment.ro: no Romanian message: $(cat comment.ro.out)"
check 2 attribute.json hardware-articles attribute.xml --format json
python3 - attribute.json.out <<'EOF'
import json, sys
f = json.load(open(sys.argv[1], encoding='utf-8'))
assert f['fatalCode'] == 'markupTooLarge', f['fatalCode']
p = f['problems'][0]
assert (p['code'], p['line'], p['column']) == ('markupTooLarge', 3, 3), p
EOF

check 0 comment_at_limit hardware-articles comment_at_limit.xml --quiet
grep -q 'Articles: 1 in the file, 1 accepted, 0 refused' comment_at_limit.out || fail "comment_at_limit: $(cat comment_at_limit.out)"

if [ "$sanitized" = "--sanitized" ]; then
  check 2 unclosed hardware-articles unclosed.xml
else
  code=0
  /usr/bin/time -f '%M' -o unclosed.kb "$checker" hardware-articles unclosed.xml >unclosed.out 2>unclosed.err || code=$?
  [ "$code" = 2 ] || fail "unclosed: exit code $code, expected 2"
  kb="$(tail -n1 unclosed.kb)"
  [ "$kb" -lt 400000 ] || fail "unclosed: the check of a 256 MB attribute took $kb KB at its peak"
fi
mapfile -t lines < <(fatal_lines unclosed.xml 3:3 "a tag or comment is longer than 64 MB")
same unclosed "${lines[@]}"

check 1 record_attributes hardware-articles record_attributes.xml --quiet
grep -q "Articles: 1 in the file, 0 accepted, 1 refused. Errors: $attributes," record_attributes.out || fail "record_attributes: $(cat record_attributes.out)"
check 1 root_attributes hardware-articles root_attributes.xml --quiet
grep -q 'Articles: 1 in the file, 1 accepted, 0 refused' root_attributes.out || fail "root_attributes: $(cat root_attributes.out)"
# The quick look's hard cases: megabytes of the file; under the sanitizers a
# fourth, and the text reports only.
scale=4
formats="text json"
if [ "$sanitized" = "--sanitized" ]; then
  scale=1
  formats=text
fi
python3 - "$scale" <<'EOF'
import sys
MB = 1024 * 1024
scale = int(sys.argv[1])


def sets(size, one_line):
    head = b'<?xml version="1.0" encoding="UTF-8"?>\n<Base FormatVersion="2" Content="HardwareSets" Series="Nordic 70">\n'
    br = b'' if one_line else b'\n    '
    parts, n, i = [head], len(head), 0
    while n < size:
        s = (b'%s<Set Opening="%s" WD="Window" Mark="Nordfer" HardwareSet="S%d">%s'
             b'<SetRecord ItemNo="1" Code="NF-H100" Qty="1" MinX="300" MaxX="1600"/>%s'
             b'<SetRecord ItemNo="2" Code="NF-E600" Qty="1"><CamLocks><CamLocksRecord DimensionIndex="0" '
             b'Code="NF-B10"/></CamLocks></SetRecord>%s' %
             (b'' if one_line else b'  ', b'TTX' if i % 3 == 0 else b'TX', i, br, br,
              b'</Set>' if one_line else b'\n  </Set>\n'))
        parts.append(s)
        n += len(s)
        i += 1
    parts.append(b'\n</Base>\n')
    return b''.join(parts)


def open_quote(xml, at, c):
    """A quote or apostrophe after the first value of Mark from byte at on."""
    i = xml.index(b'" HardwareSet=', xml.index(b'Mark="', at))
    return xml[:i + 1] + c + xml[i + 1:]


def tag_over(xml, at):
    """The start tag of a set lengthened with blanks so that it holds byte at."""
    i = xml.rindex(b'<Set ', 0, at)
    return xml[:i + 4] + b' ' * (at - i + 8) + xml[i + 4:]


clean = sets(scale * MB, False)
line = sets(scale * MB * 7 // 4, True)
files = {
    'look_clean': clean,
    'look_one_line': line,
    'look_line_over_16mb': sets(17 * MB if scale == 4 else 5 * MB, True),
    'look_tag_over_64kb': open_quote(tag_over(clean, 64 * 1024), 64 * 1024 - 64, b'"'),
    'look_tag_over_1mb': open_quote(tag_over(line, MB), MB - 64, b'"'),
}
for c, name in ((b'"', 'quote'), (b"'", 'apostrophe')):
    for where, at in (('start', 0.0), ('middle', 0.5), ('end', 0.97), ('second_part', 0.75)):
        files['look_%s_%s' % (name, where)] = open_quote(clean, int(len(clean) * at), c)
    files['look_%s_one_line' % name] = open_quote(line, len(line) // 2, c)
points = b''.join(b' X%d="1"' % (10 + i) for i in range(25000 * scale))
files['chart_points_beyond'] = (
    b'<?xml version="1.0" encoding="UTF-8"?>\n<Base FormatVersion="2" Content="HardwareArticles">\n'
    b'  <Record Code="A-1" Description="Handle" MU="pcs" ConsumptionCategory="FER">\n    <WeightChart>\n'
    b'      <WeightChartRecord KgPerMP="20" X0="400" Y0="400"' + points + b'/>\n    </WeightChart>\n  </Record>\n</Base>\n')
for name, xml in files.items():
    with open(name + '.xml', 'wb') as f:
        f.write(xml)
EOF

for f in look_*.xml chart_*.xml; do
  name="${f%.xml}"
  type=hardware-sets
  [ "$name" = chart_points_beyond ] && type=hardware-articles
  for format in $formats; do
    code=0
    "$checker" "$type" "$f" --format "$format" >"$name.$format.out" 2>&1 || code=$?
    parser_code=0
    "$parser_checker" "$type" "$f" --format "$format" >"$name.$format.parser" 2>&1 || parser_code=$?
    [ "$code" = "$parser_code" ] || fail "$f ($format): exit code $code, with the parser's first pass $parser_code"
    cmp -s "$name.$format.out" "$name.$format.parser" ||
      fail "$f ($format): the report differs from the parser's first pass's: $(diff "$name.$format.parser" "$name.$format.out" | head -20)"
  done
done
echo "large tokens: every check ended as expected"

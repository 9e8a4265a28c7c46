#!/bin/sh
# Writes the manual page orchard(6), made from the game's own help
# text and from the parts of the README marked for it, so the page cannot drift from
# either. A README part starts with `<!-- man: SECTION NAME -->` and ends with
# `<!-- /man -->`; a part marked DESCRIPTION joins the help text's own description.
# Usage: make-man-page.sh ORCHARD_BINARY README.md RELEASE_DATE OUTPUT
set -eu
binary=$1
readme=$2
date=$3
output=$4
version=$("$binary" --version)
{
  "$binary" --help
  echo '@@README'
  cat "$readme"
} | awk -v version="$version" -v date="$date" '
function escaped(s) {
  gsub(/\\/, "\\e", s)
  return s
}
# roff text: backslashes escaped, a leading dot or quote made literal.
function text(s) {
  s = escaped(s)
  return s ~ /^[.\047]/ ? "\\&" s : s
}
# Help text: minus signs that stay minus signs when copied from the page.
function minus(s) {
  s = text(s)
  gsub(/-/, "\\-", s)
  return s
}
# A literal name (an option, a file, a key): bold.
function literal(s) { return "\\fB" minus(s) "\\fR" }
# An option or a script line: its words in bold, the values to fill in (capitals) in italics.
function term(s,    n, words, i, out) {
  n = split(s, words, " ")
  out = ""
  for (i = 1; i <= n; ++i) {
    if (words[i] == "|") out = out " |"
    else out = out (i > 1 ? " " : "") (words[i] ~ /^[A-Z]/ ? "\\fI" : "\\fB") minus(words[i]) "\\fR"
  }
  return out
}
# Markdown inline marks to roff: `code` and **bold** in bold, [text](link) as its text.
function inline(s,    out, m) {
  out = ""
  while (match(s, /`[^`]+`|\*\*[^*]+\*\*|\[[^]]+\]\([^)]*\)/)) {
    out = out escaped(substr(s, 1, RSTART - 1))
    m = substr(s, RSTART, RLENGTH)
    if (m ~ /^`/) out = out literal(substr(m, 2, length(m) - 2))
    else if (m ~ /^\*\*/) out = out "\\fB" escaped(substr(m, 3, length(m) - 4)) "\\fR"
    else out = out escaped(substr(m, 2, index(m, "](") - 2))
    s = substr(s, RSTART + RLENGTH)
  }
  out = out escaped(s)
  return out ~ /^[.\047]/ ? "\\&" out : out
}
function flushed(    s) {
  if (para == "") return ""
  s = (item ? ".IP \\(bu 2" : ".PP") "\n" inline(para) "\n"
  para = ""
  item = 0
  return s
}
function add(s) { para = para == "" ? s : para " " s }

BEGIN { part = "help" }

$0 == "@@README" { part = "readme"; marked = ""; next }

# The help text: a usage line, a description, then headed blocks of "  TERM  meaning" lines.
part == "help" && /^Usage: / {
  sub(/^Usage: orchard */, "")
  synopsis = $0
  next
}
part == "help" && /^$/ { block = ""; next }
part == "help" && block == "" && /^[A-Z][^:]*:/ {
  heading = $0
  rest = ""
  if (index(heading, ":") < length(heading)) {
    rest = substr(heading, index(heading, ":") + 2)
    heading = substr(heading, 1, index(heading, ":") - 1)
  } else {
    sub(/:$/, "", heading)
  }
  note = ""
  if (match(heading, / \(.*\)$/)) {
    note = substr(heading, RSTART + 2, RLENGTH - 3)
    heading = substr(heading, 1, RSTART - 1)
  }
  block = toupper(heading)
  helpsections[++nhelp] = block
  body[block] = ""
  if (note != "") body[block] = ".PP\n" text(toupper(substr(note, 1, 1)) substr(note, 2)) ".\n"
  if (rest != "") body[block] = body[block] ".PP\n" minus(rest) "\n"
  next
}
part == "help" && block == "" {
  # The description paragraph: its first sentence names the game.
  if (name == "" && match($0, /^Orchard, [^.]*\./)) name = substr($0, 10, RLENGTH - 10)
  description = description (description == "" ? "" : " ") $0
  next
}
part == "help" && /^  [^ ]/ {
  line = substr($0, 3)
  if (match(line, /   */)) {
    entry = substr(line, 1, RSTART - 1)
    meaning = substr(line, RSTART + RLENGTH)
  } else {
    entry = line
    meaning = ""
  }
  body[block] = body[block] ".TP\n" term(entry) "\n" (meaning == "" ? "" : minus(meaning) "\n")
  next
}
part == "help" && /^   / {
  sub(/^ +/, "")
  body[block] = body[block] minus($0) "\n"
  next
}

# The README: only its marked parts.
part == "readme" && /^<!-- man: .* -->$/ {
  marked = substr($0, 11, length($0) - 14)
  if (marked != "DESCRIPTION" && !(marked in readme)) readmesections[++nreadme] = marked
  readme[marked] = readme[marked]
  next
}
part == "readme" && /^<!-- \/man -->$/ { readme[marked] = readme[marked] out flushed(); out = ""; marked = ""; next }
part == "readme" && marked != "" {
  if ($0 ~ /^```/) { out = out flushed(); fence = !fence; out = out (fence ? ".PP\n.RS\n.nf\n" : ".fi\n.RE\n"); next }
  if (fence) { out = out text($0) "\n"; next }
  if ($0 ~ /^$/) { out = out flushed(); next }
  if ($0 ~ /^- /) { out = out flushed(); item = 1; add(substr($0, 3)); next }
  sub(/^ +/, "")
  add($0)
  next
}

END {
  if (name == "" || synopsis == "") { print "make-man-page: the help text has no usage line or no description" > "/dev/stderr"; exit 1 }
  print ".TH ORCHARD 6 \"" date "\" \"" version "\" \"Games\""
  print ".SH NAME"
  print "orchard \\- " name
  print ".SH SYNOPSIS"
  print ".B orchard"
  print text(synopsis)
  print ".SH DESCRIPTION"
  print ".PP\n" minus(description)
  printf "%s", readme["DESCRIPTION"]
  for (i = 1; i <= nhelp; ++i) { print ".SH " helpsections[i]; printf "%s", body[helpsections[i]] }
  for (i = 1; i <= nreadme; ++i) { print ".SH " readmesections[i]; printf "%s", readme[readmesections[i]] }
}
' >"$output.tmp"
mv "$output.tmp" "$output"

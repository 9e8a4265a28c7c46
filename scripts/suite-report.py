"""Says in a few lines what a CTest run's JUnit file holds: the counts, each skipped test
with its reason and each failed test with the end of its output.
Usage: suite-report.py NAME JUNIT_FILE"""

import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(case):
    """The test's own words: the line after GoogleTest's "Skipped", a script's "skipped: …"
    line, else its last line of output, else what CTest matched."""
    lines = [line.strip() for line in (case.findtext("system-out") or "").splitlines()]
    for at, line in enumerate(lines):
        if line.endswith(": Skipped") and at + 1 < len(lines) and lines[at + 1]:
            return lines[at + 1]
        if line.lower().startswith("skipped:"):
            return line[len("skipped:"):].strip()
    said = [line for line in lines if line and not line.startswith("[")]
    return said[-1] if said else case.find("skipped").get("message", "no reason given")


def main(name, path):
    cases = ElementTree.parse(path).getroot().findall("testcase")
    skipped = [case for case in cases if case.find("skipped") is not None]
    failed = [case for case in cases if case.get("status") == "fail"]
    passed = len(cases) - len(skipped) - len(failed)
    print(f"{name}: {passed} passed, {len(failed)} failed, {len(skipped)} skipped")
    for case in skipped:
        print(f"  skipped {case.get('name')}: {skip_reason(case)}")
    for case in failed:
        output = (case.findtext("system-out") or "").rstrip().splitlines()
        print(f"  FAILED {case.get('name')} ({float(case.get('time', 0)):.1f} s), the end of its output:")
        for line in output[-30:]:
            print(f"    {line}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

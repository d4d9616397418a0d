"""fence_test.py COMPILE_COMMANDS PROBES: compiles every probe of the header
fence with its part's own command line (from the build's compile commands)
and checks each: one that should build builds without a diagnostic; one that
should not fails for the one reason that its header is not on the path."""
import concurrent.futures
import json
import shlex
import subprocess
import sys

commands_file, probes_file = sys.argv[1:3]
with open(commands_file) as f:
    commands = {entry["file"]: entry for entry in json.load(f)}
probes = [line.rstrip("\n").split("\t") for line in open(probes_file) if line.strip()]
if not probes:
    sys.exit("FAIL: no probes")


def compile_probe(probe):
    source, header, want = probe
    entry = commands.get(source)
    if entry is None:
        return "FAIL: %s has no compile command" % source
    argv = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    done = subprocess.run(argv + ["-fsyntax-only"], cwd=entry["directory"],
                          capture_output=True, text=True)
    log = done.stdout + done.stderr
    part = source.split("/")[-2]
    if want == "builds":
        if done.returncode != 0 or log.strip():
            return "FAIL: %s does not build in %s:\n%s" % (header, part, log)
    elif done.returncode == 0:
        return "FAIL: %s is visible to %s" % (header, part)
    else:
        errors = [l for l in log.splitlines() if "error" in l]
        reason = "%s: No such file or directory" % header
        if len(errors) != 1 or reason not in errors[0]:
            return "FAIL: %s in %s fails for another reason:\n%s" % (header, part, log)
    return None


with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
    failures = [r for r in pool.map(compile_probe, probes) if r]
for failure in failures:
    print(failure)
counts = {w: sum(1 for p in probes if p[2] == w) for w in ("builds", "missing")}
parts = sorted({p[0].split("/")[-2] for p in probes})
headers = sorted({p[1] for p in probes})
if failures:
    sys.exit(1)
print("header fence: %d headers in %d parts, %d probes built, %d kept out"
      % (len(headers), len(parts), counts["builds"], counts["missing"]))

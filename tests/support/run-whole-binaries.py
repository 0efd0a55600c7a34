#!/usr/bin/env python3
"""Runs every GoogleTest binary of a build whole, each in one process.

CTest runs each case of a binary in a process of its own, and each binary
whole once more (its test <binary>.whole, label "whole"); a case that leaves
the process changed (an event loop quit, a global left set, a timer still
armed) passes alone and breaks a later case only when the binary runs whole.
This runs each binary once with every case, outside CTest, with what CTest gives its
cases (command, wrapper, environment, working folder) and a runtime folder of
its own, and prints the binaries and cases that failed.

    tests/support/run-whole-binaries.py BUILD_DIR [-j N] [-R REGEX]

The environment is the caller's, as for ./test.sh (QT_QPA_PLATFORM,
ASAN_OPTIONS, ...). Exits 0 when every binary passed.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def ctest_tests(build_dir):
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build_dir, check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)["tests"]


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def whole_runs(tests):
    """One run per binary: its cases' command without the case filter."""
    runs = {}
    for test in tests:
        command = test.get("command")
        if not command:
            continue
        props = properties(test)
        if "whole" in props.get("LABELS", []):
            continue  # CTest's own whole run of a binary (tests/support/run-whole.sh)
        filtered = [arg for arg in command if not arg.startswith("--gtest_filter=")]
        key = tuple(filtered)
        run = runs.setdefault(key, {
            "command": filtered,
            "env": props.get("ENVIRONMENT", []),
            "cwd": props.get("WORKING_DIRECTORY"),
            "serial": False,
            "cases": 0,
        })
        run["cases"] += 1
        run["serial"] = run["serial"] or bool(props.get("RUN_SERIAL"))
    return list(runs.values())


def name_of(run):
    binaries = [arg for arg in run["command"] if os.path.isabs(arg) and "/bin/" in arg]
    return os.path.basename(binaries[-1] if binaries else run["command"][0])


def run_whole(run, timeout):
    runtime = tempfile.mkdtemp(prefix="kv-whole.")
    os.chmod(runtime, 0o700)
    env = dict(os.environ)
    for entry in run["env"]:
        var, _, value = entry.partition("=")
        env[var] = value
    env["XDG_RUNTIME_DIR"] = runtime
    try:
        done = subprocess.run(run["command"], cwd=run["cwd"], env=env, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace")
        output, code = done.stdout, done.returncode
    except subprocess.TimeoutExpired as expired:
        output = (expired.stdout or b"").decode(errors="replace") if isinstance(expired.stdout, bytes) \
            else (expired.stdout or "")
        output += f"\n(timed out after {timeout} s)\n"
        code = "timeout"
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    failed = sorted(set(re.findall(r"^\[  FAILED  \] (\S+\.\S+)", output, re.M)))
    return code, failed, output


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("-j", type=int, default=4, help="binaries at once (4)")
    parser.add_argument("-R", default="", help="only binaries whose name matches")
    parser.add_argument("--timeout", type=int, default=900, help="seconds per binary (900)")
    parser.add_argument("-v", action="store_true", help="print a failed binary's whole output")
    args = parser.parse_args()

    runs = [r for r in whole_runs(ctest_tests(args.build_dir)) if re.search(args.R, name_of(r))]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        futures = {pool.submit(run_whole, r, args.timeout): r for r in runs if not r["serial"]}
        for future in concurrent.futures.as_completed(futures):
            results[id(futures[future])] = future.result()
    for r in runs:
        if r["serial"]:
            results[id(r)] = run_whole(r, args.timeout)

    bad = 0
    for r in sorted(runs, key=name_of):
        code, failed, output = results[id(r)]
        if code == 0:
            continue
        bad += 1
        print(f"FAILED {name_of(r)} ({r['cases']} cases, exit {code})")
        for case in failed:
            print(f"    {case}")
        if args.v or not failed:
            print(output[-4000:] if not args.v else output)
    print(f"{len(runs) - bad} of {len(runs)} binaries passed whole")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

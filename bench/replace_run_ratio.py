#!/usr/bin/env python3
"""Runs the replace-run benchmark and prints, for each row mix, the time per
row at 100,000 rows against 10,000 rows and at 300,000 against 100,000 (1.0
means the cost grows linearly with the list), and the time per row of the
pass against ApplyReplace alone.

Usage: bench/replace_run_ratio.py path/to/vexal_core_bench [extra benchmark flags]
"""
import json
import subprocess
import sys


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    command = [sys.argv[1], "--benchmark_filter=RunReplace|ApplyReplaceAlone",
               "--benchmark_format=json", "--benchmark_repetitions=5",
               "--benchmark_report_aggregates_only=true"] + sys.argv[2:]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    per_row = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name, rows, mix = run["run_name"].split("/")[:3]
        per_row[(name, int(rows.split(":")[1]), int(mix.split(":")[1]))] = run["per_row"]
    for mix, label in ((0, "every row renamed"), (1, "every other row renamed")):
        small = per_row[("BM_RunReplace", 10000, mix)]
        large = per_row[("BM_RunReplace", 100000, mix)]
        largest = per_row[("BM_RunReplace", 300000, mix)]
        alone = per_row[("BM_ApplyReplaceAlone", 10000, mix)]
        print(f"{label}: {small * 1e9:.0f} ns/row at 10k, {large * 1e9:.0f} at 100k, "
              f"{largest * 1e9:.0f} at 300k; 100k/10k = {large / small:.2f}, "
              f"300k/100k = {largest / large:.2f}; pass/ApplyReplace alone = {small / alone:.1f}")

if __name__ == "__main__":
    main()

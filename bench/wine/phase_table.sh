# Sourced by the Wine benchmarks: prints their figures as one table, a row a
# phase and a column a file count, with the ratio of the last count to the
# first. Reads the caller's arrays: counts (the file counts), phases (the row
# keys, in order), label[phase] (the row titles) and result[count.phase]
# (seconds).
print_phase_table() {
    local title=$1 first=${counts[0]} last=${counts[${#counts[@]} - 1]} count phase
    echo
    printf '%-32s' "$title"
    for count in "${counts[@]}"; do printf ' %12s' "$count"; done
    ((${#counts[@]} > 1)) && printf ' %12s' "$last/$first"
    echo
    for phase in "${phases[@]}"; do
        printf '%-32s' "${label[$phase]}"
        for count in "${counts[@]}"; do printf ' %12.3f' "${result[$count.$phase]}"; done
        if ((${#counts[@]} > 1)); then
            awk -v a="${result[$first.$phase]}" -v b="${result[$last.$phase]}" \
                'BEGIN { if (a > 0) printf " %12.1f", b / a; else printf " %12s", "-" }'
        fi
        echo
    done
}

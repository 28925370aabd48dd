# Sourced by the window tests. start_xvfb WORK_DIR SCREEN_SIZE starts a virtual X server on a
# display number the server picks itself (tests running at once never share one, and a number
# left over by a crashed server is skipped), waits until it accepts clients, exports DISPLAY and
# sets xvfb_pid.
xvfb_pid=
start_xvfb() {
    local work=$1 size=$2
    local number_file=$work/xvfb.display
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The server writes its number once it is ready; on a loaded machine that can take seconds.
    for _ in $(seq 1 240); do
        grep -q '^[0-9]' "$number_file" && break
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; return 1; }
        sleep 0.25
    done
    grep -q '^[0-9]' "$number_file" || { echo "Xvfb gave no display number within 60 s"; return 1; }
    DISPLAY=:$(head -n 1 "$number_file" | tr -dc '0-9')
    export DISPLAY
}

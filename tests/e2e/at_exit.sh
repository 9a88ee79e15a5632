# shellcheck shell=bash
# Clean-up actions run when a test script exits, whatever the cause, last added first.

tavrune_exit_actions=()

# Registers a command to run when the script exits.
at_exit() {
    tavrune_exit_actions=("$1" "${tavrune_exit_actions[@]}")
}

run_exit_actions() {
    local action
    for action in "${tavrune_exit_actions[@]}"; do
        eval "$action" || true
    done
    tavrune_exit_actions=()
}
trap run_exit_actions EXIT
trap 'exit 130' INT TERM

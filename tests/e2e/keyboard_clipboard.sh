# shellcheck shell=bash
# The checks of both programs' keyboard_clipboard_test.sh: the search text takes the
# characters of the active keyboard layout (US, German, French, switched while the viewer
# runs; Shift, AltGr and Caps Lock), Ctrl with a letter types nothing, a 36-character id
# pasted with Ctrl+V is found with F3, and Ctrl+C puts the cursor row on the clipboard, where
# it stays after F1, and is given to other programs while a find runs. "Zürich" typed on a
# German layout and "fenêtre" with a French dead key are found in the UTF-8 log. Sourced after
# the program's library; the script starts the viewer on keys_log and then calls
# keyboard_checks, accent_checks, clipboard_checks and copy_during_find_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
keys_log="$folder/keys.log"
request_id="3f2b9c1e-7d4a-4e8b-9a61-0c5d2e7f8a90"
# The id is on line 150, far below the first page, "Zürich" on line 100 and "fenêtre" on line
# 120 (UTF-8); line 1 is the row Ctrl+C copies.
{
    echo "row 000 first"
    echo "row 001 copied line"
    for i in $(seq 2 199); do
        if [ "$i" = 150 ]; then
            echo "request $request_id failed"
        elif [ "$i" = 100 ]; then
            echo "row 100 office in Z""$(printf '\xc3\xbc')""rich"
        elif [ "$i" = 120 ]; then
            echo "row 120 la fen""$(printf '\xc3\xaa')""tre"
        else
            printf 'row %03d plain\n' "$i"
        fi
    done
} >"$keys_log"
config_file="$E2E_WORK/program/data/config.txt"
# A sparse log far larger than one slice of a find, with its only hit at the very end.
long_log="$folder/long.log"
echo "first line" >"$long_log"
truncate -s 64G "$long_log"
printf '\nthe needle\n' >>"$long_log"

# Types keys by their keysym names on the layout now active (xdotool finds each one's key
# and the modifiers it needs).
type_keysyms() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

# Ends the viewer with Esc and prints the search text it saved.
saved_search_text() {
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the viewer"
    file_line "$config_file" 11
}

# Serves a text as the CLIPBOARD selection from another program until the script ends.
offer_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
    local pid=$!
    at_exit "kill $pid 2>/dev/null"
    sleep 0.3
}

# expect_found NAME WHAT: F3 finds the search text, whose row then starts the page.
expect_found() {
    xdotool key F3
    sleep 1
    screenshot "$1"
    expect_pixel "$2" 880 "$(row_y 0)" F2AA19
}

clipboard_now() {
    timeout 5 xclip -selection clipboard -o 2>/dev/null
}

# Characters by layout: on German, y and z trade places, @ is AltGr+Q and / is Shift+7; on
# French, a and q trade places, m sits right of L and 1 needs Shift. A viewer that mapped keys
# by their place on a US keyboard would type "zy" and "qa" here.
keyboard_checks() {
    point_at 450 300
    setxkbmap -layout us
    type_keysyms y z at
    setxkbmap -layout de
    type_keysyms y z at slash
    setxkbmap -layout fr
    type_keysyms a q m 1
    setxkbmap -layout us
    type_keysyms Caps_Lock b Caps_Lock ctrl+k ctrl+1
    local saved
    saved=$(saved_search_text)
    [ "$saved" = "yz@yz@/aqm1B" ] ||
        check_failed "typed on us, de and fr layouts: saved search text is '$saved', expected 'yz@yz@/aqm1B'"
}

# Typed on a German layout, "Zürich" finds line 100; "fenêtre", its ê typed with the French
# dead circumflex, finds line 120. Both come back as the saved UTF-8 search text.
accent_checks() {
    open_window "$keys_log" 900 619
    point_at 450 300
    xdotool key ctrl+BackSpace
    setxkbmap -layout de
    type_keysyms Z udiaeresis r i c h
    expect_found found-zurich "Zürich typed on a German layout is found"
    xdotool key ctrl+BackSpace
    setxkbmap -layout fr
    type_keysyms f e n dead_circumflex e t r e
    expect_found found-fenetre "fenêtre typed with a dead key is found"
    setxkbmap -layout us
    local saved
    saved=$(saved_search_text)
    [ "$saved" = "fen$(printf '\xc3\xaa')tre" ] ||
        check_failed "dead key: saved search text is '$saved', expected 'fenêtre'"
}

# A paste appends the id to the search text and F3 finds its row, Shift+Insert pastes as
# Ctrl+V does; Ctrl+C copies the cursor row, which other programs read while the viewer runs,
# after F1 too.
clipboard_checks() {
    open_window "$keys_log" 900 619
    point_at 450 300
    # The text the run before saved comes back; Ctrl+Backspace clears it.
    xdotool key ctrl+BackSpace
    offer_clipboard "$request_id"$'\n'"second line"
    xdotool key ctrl+v
    sleep 0.3
    expect_found found-pasted-id "the pasted id is found"
    # Shift+Insert pastes too: the saved text below is the id it pastes, not two of them.
    xdotool key ctrl+BackSpace
    xdotool key shift+Insert
    xdotool key ctrl+Prior
    point_at 450 "$(row_y 1)"
    xdotool click 1
    sleep 0.2
    xdotool key ctrl+c
    sleep 0.3
    local copied
    copied=$(clipboard_now)
    [ "$copied" = "row 001 copied line" ] ||
        check_failed "Ctrl+C: the clipboard holds '$copied', expected the cursor row"
    [ "$(timeout 5 xclip -selection clipboard -o | od -An -c | tr -d ' \n')" = 'row001copiedline\n' ] ||
        check_failed "Ctrl+C: the copy does not end with one LF"
    press F1
    copied=$(clipboard_now)
    [ "$copied" = "row 001 copied line" ] ||
        check_failed "after F1 the clipboard holds '$copied', expected the cursor row"
    press F1
    local saved
    saved=$(saved_search_text)
    [ "$saved" = "$request_id" ] ||
        check_failed "pasted: saved search text is '$saved', expected '$request_id'"
}

# While a find runs through the long log, the viewer still answers a paste request of another
# program with its copy (the cursor row the run before left, a row of the log's zero bytes).
copy_during_find_checks() {
    open_window "$long_log" 900 619
    point_at 450 300
    xdotool key ctrl+BackSpace
    xdotool key ctrl+c
    type_keysyms n e e d l e
    xdotool key F3
    sleep 0.5
    # Within a second, long before the find has read 64 GiB.
    local copied
    copied=$(timeout 1 xclip -selection clipboard -o 2>/dev/null | wc -c)
    [ "$copied" -gt 0 ] || check_failed "during a find the clipboard gave nothing within a second"
    press Escape
    wait_for_exit 5 || check_failed "Esc did not end the viewer"
}

#!/bin/bash
# Stands in for pppd where the kernel has no PPP, so the back-end's link-up
# path runs: called as the back-end calls pppd, after two words of its own,
#   link_up_pppd.sh <report folder> <exit|ignore> file <options> ipparam <pipe>
# It notes its argument vector, environment and a hash of what arrived on the
# password descriptor in the report folder, says what pppd says when PAP
# succeeds, runs the ip-up script named in the options file as pppd does, and
# then holds the line: it ends with 16 (modem hangup) when the line closes,
# and with 5 on SIGTERM unless told to ignore it.
report=$1
on_term=$2
shift 2
options=$2
pipe=$4
tr '\0' '\n' < /proc/$$/cmdline > "$report/cmdline"
tr '\0' '\n' < /proc/$$/environ > "$report/environ"
sha256sum <&4 | cut -d' ' -f1 > "$report/password.sha256"
exec 4<&-
if [ "$on_term" = ignore ]; then
    trap '' TERM
else
    trap 'echo "Terminating on signal 15" >&2; exit 5' TERM
fi
echo "Connect: ppp0 <--> /dev/stdin" >&2
echo "PAP authentication succeeded" >&2
ipup=$(sed -n 's/^ip-up-script "\(.*\)"$/\1/p' "$options")
"$ipup" ppp0 /dev/stdin 115200 10.64.64.2 10.64.64.1 "$pipe"
while IFS= read -r _; do :; done
echo "Modem hangup" >&2
exit 16

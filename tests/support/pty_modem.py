#!/usr/bin/env python3
"""A modem on the master side of a pseudo-terminal, for dial-up tests.

It answers every AT command with OK, and each ATD with the next answer of
--answers (the last one repeats): BUSY, NO CARRIER, NO DIALTONE, NO ANSWER,
ERROR, CONNECT <speed>, SILENT (say nothing) or VANISH (close the line and
end, as an unplugged modem). After CONNECT it takes whatever comes as data
until the line is closed on the other side, which it logs as a hang-up;
or, when a command follows "--", runs that command on the line in its place
(a pppd to answer the caller's).
Every command and hang-up is one line of --log.
"""
import argparse
import os
import select
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fd", type=int, required=True, help="the pty master")
    parser.add_argument("--answers", required=True, help="answers to ATD, separated by |")
    parser.add_argument("--log", required=True)
    parser.add_argument("after", nargs="*", help="run on the line after CONNECT")
    args = parser.parse_args()
    answers = args.answers.split("|")
    master = args.fd
    log = open(args.log, "a", buffering=1)
    command = b""
    in_call = False
    next_answer = 0
    while True:
        ready, _, _ = select.select([master], [], [], 1.0)
        if not ready:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            data = b""
        if not data:
            # No one holds the line open now: a call ends here.
            if in_call:
                log.write("hangup\n")
                in_call = False
            command = b""
            # The master reads as hung up until the line is opened again.
            time.sleep(0.02)
            continue
        if in_call and command == b"data":
            continue
        command += data
        while b"\r" in command:
            line, command = command.split(b"\r", 1)
            text = line.strip().decode("latin-1")
            if not text:
                continue
            log.write(text + "\n")
            if not text.upper().startswith("AT"):
                continue
            if text.upper().startswith("ATD"):
                answer = answers[min(next_answer, len(answers) - 1)]
                next_answer += 1
                in_call = True
                if answer == "VANISH":
                    log.write("vanish\n")
                    os.close(master)
                    return 0
                if answer == "SILENT":
                    continue
                os.write(master, ("\r\n" + answer + "\r\n").encode())
                if answer.startswith("CONNECT"):
                    if args.after:
                        log.write("handing over\n")
                        os.dup2(master, 0)
                        os.dup2(master, 1)
                        os.execvp(args.after[0], args.after)
                    command = b"data"
                    break
            else:
                os.write(master, b"\r\nOK\r\n")


if __name__ == "__main__":
    sys.exit(main())

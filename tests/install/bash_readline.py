"""bash_readline.py COMPLETIONFILE PROGRAM KEYS: an interactive bash in a
pseudo-terminal, with the completion file loaded and PROGRAM a function that
prints its arguments; KEYS are typed (tabs and all, ending with a newline).
Prints "ARGS:" and the arguments the line gave, each in <>, and "LIST:" and
the candidates readline listed, if it listed any, sorted and joined by |.
It waits on what the terminal shows (the prompt, the arguments), never on
a fixed time, and gives up after a minute."""
import os
import pty
import re
import select
import struct
import sys
import termios
import fcntl
import time

completion, program, keys = sys.argv[1:4]
pid, fd = pty.fork()
if pid == 0:
    os.environ.update(TERM="dumb", INPUTRC="/dev/null", PS1="", HISTFILE="/dev/null")
    os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 200, 0, 0))
deadline = time.time() + 60


def readuntil(pattern):
    buf = b""
    while not re.search(pattern, buf):
        left = deadline - time.time()
        if left <= 0:
            sys.exit("bash_readline: gave up waiting for %r; the terminal shows %r" % (pattern, buf))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                sys.exit("bash_readline: bash ended; the terminal shows %r" % buf)
            buf += chunk
    return buf


# The prompt and the end mark are written so that their echo does not match.
setup = ("PS1='READY''> '; bind 'set bell-style none'; source '%s'; "
         "%s() { printf '<%%s>' \"$@\"; printf ' %%s\\n' 'END''MARK'; }\n") % (completion, program)
os.write(fd, setup.encode())
readuntil(rb"READY> $")
os.write(fd, keys.encode())
shown = readuntil(rb"<[^\n]*> ?ENDMARK|<> ?ENDMARK|ENDMARK\r?\n").decode(errors="replace")
os.write(fd, b"exit\n")
os.close(fd)
os.waitpid(pid, 0)
args = re.findall(r"(<[^\n]*>) ?ENDMARK", shown)
# A listing is the text between the typed line and the prompt drawn again.
listed = []
for part in re.findall(r"\r?\n([^\n]*?)\s*\r?\nREADY> ", shown):
    if "ENDMARK" not in part:
        listed += [c for c in re.split(r"\s{2,}", part.strip()) if c]
print("ARGS:" + (args[-1] if args else ""))
print("LIST:" + "|".join(sorted(listed)))

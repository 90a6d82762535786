"""What the tests of the preview page share: their failures, the record
lines they write and the runs they make."""
import os
import subprocess
import tempfile

failures = []


def fail(what):
    failures.append(what)
    print("FAILED: " + what)


def record(x1, y1, x2, y2, between=" " * 8):
    """A record line: four fields of 10 columns, 18 apart, `between` in
    the columns between them."""
    return "%10.2f%s%10.2f%s%10.2f%s%10.2f" % (x1, between, y1, between, x2,
                                               between, y2)


def run(program, files, height=2.5, status=0):
    """A working folder with `files` (a name: its lines, or None for a
    folder of that name), converted by `program` with --podglad at
    `height`; returns the folder."""
    work = tempfile.mkdtemp(prefix="czolowki-page.")
    os.makedirs(os.path.join(work, "in"))
    os.makedirs(os.path.join(work, "out"))
    for name, lines in files.items():
        path = os.path.join(work, "in", name)
        if lines is None:
            os.makedirs(path)
            continue
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
    done = subprocess.run([program, "--podglad"], cwd=work, input="%s\n" % height,
                          capture_output=True, text=True)
    if done.returncode != status:
        fail("the run ended with %d: %s" % (done.returncode, done.stdout[-400:]))
    return work


def plain(text):
    """A text of the page with its non-breaking spaces as spaces."""
    return text.replace("\u00a0", " ").replace("\u202f", " ")

"""Writes measurement files of buildings along streets into FOLDER/in: one
street of 30 buildings on both sides, in 6 files of 5 (194 segments), or
with STREETS, that many streets side by side in 6 files, cut at LABELS
segments (200 000 say: a town measured in one run).

    street.py FOLDER [STREETS [LABELS]]
"""
import os
import sys

# The outlines of the buildings, in metres from a corner (X along the
# street's side, Y along the street): an L of 6 corners and a house with a
# porch of 7, in turn.
SHAPES = [
    [(0, 0), (0, 12), (6, 12), (6, 7), (10, 7), (10, 0)],
    [(0, 0), (0, 11), (9, 11), (9, 6.5), (10.5, 6.5), (10.5, 3.2), (9, 0)],
]


def record(a, b):
    return "%10.2f%s%10.2f%s%10.2f%s%10.2f\r\n" % (a[0], " " * 8, a[1], " " * 8,
                                                   b[0], " " * 8, b[1])


def main():
    folder = sys.argv[1]
    streets = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    most = int(sys.argv[3]) if len(sys.argv) > 3 else None
    os.makedirs(os.path.join(folder, "in"), exist_ok=True)
    os.makedirs(os.path.join(folder, "out"), exist_ok=True)
    files = [[] for _ in range(6)]
    written = 0
    for street in range(streets):
        x0 = 5612000.0 + (street % 40) * 60.0
        y0 = 7498000.0 + (street // 40) * 300.0
        for house in range(30):
            side = house % 2
            shape = SHAPES[(house // 2) % 2]
            # The odd side faces the street: its outline turned round.
            corner = (x0 + (28.0 if side else 0.0), y0 + (house // 2) * 19.0)
            points = [(corner[0] + (-dx if side else dx), corner[1] + dy) for dx, dy in shape]
            for a, b in zip(points, points[1:] + points[:1]):
                if most is not None and written == most:
                    break
                files[house // 5].append(record(a, b))
                written += 1
    for k, lines in enumerate(files):
        with open(os.path.join(folder, "in", "ulica-%d.txt" % (k + 1)), "w", newline="") as f:
            f.write("".join(lines))


main()

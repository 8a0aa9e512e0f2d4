#!/usr/bin/env python3
# Writes the repository byte fixtures from the file layout alone (run once by hand).
import struct, os

HERE = os.path.dirname(os.path.abspath(__file__))

def field(text, width):
    data = text.encode("utf-8")
    assert len(data) < width
    return data + b"\0" * (width - len(data))

def record(eid, kind, name, location, stereo, card, flags, texts):
    lengths = [len(t.encode("utf-8")) + 1 for t in texts]
    rec = struct.pack("<ii", eid, kind) + field(name, 61) + field(location, 181)
    rec += field(stereo, 61) + field(card, 11) + bytes(flags) + b"\0\0\0"
    rec += struct.pack("<7i", *lengths, sum(lengths))
    assert len(rec) == 356
    return rec + b"".join(t.encode("utf-8") + b"\0" for t in texts)

def slot(rec, capacity):
    return rec + b"\0" * (356 + capacity - len(rec))

root = struct.pack("<ii", 0, 0) + field("root", 61) + field("root", 181) + bytes(61 + 11 + 6) + struct.pack("<7i", 0, 0, 0, 0, 0, 0, 250)
fresh_rep = root + b"\0" * 250
fresh_inx = struct.pack("<3i", 0, 0, 250)

a2 = record(1, 4, "Alpha", "DesignView/p", "entity", "1", [1, 0, 0], ["tv", "a" * 45, "op", "", "doc", ""])
c = record(3, 7, "Γάμμα", "DesignView", "", "", [0, 0, 1], [""] * 6)
d = record(4, 4, "Delta", "DesignView/p", "", "", [0, 0, 0], ["", "", "", "", "d" * 94, ""])
worked_rep = fresh_rep + b"\0" * 4 + slot(c, 40) + b"\0" * 4 + slot(d, 250) + b"\0" * 4 + slot(a2, 250)
assert len(worked_rep) == 1620 + 356 + 250
worked_inx = struct.pack("<12i", 0, 4, 250, 3, 610, 40, 4, 1010, 250, 1, 1620, 250)

for name, data in [("fresh.inx", fresh_inx), ("fresh.rep", fresh_rep),
                   ("worked.inx", worked_inx), ("worked.rep", worked_rep)]:
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)

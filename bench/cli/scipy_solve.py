#!/usr/bin/python3
"""The reference for `kestrana-cli solve MODEL.trs --json OUT.json`: a plain script that reads the ".trs"
file, assembles the stiffness with penalty springs for the supports, solves it with scipy's sparse LU and
writes the member forces and stresses, the joint displacements and the reactions as JSON.

usage: scipy_solve.py MODEL.trs OUT.json        (Debian: apt-get install python3-scipy)
"""
import json
import math
import struct
import sys

import numpy as np
import scipy.sparse
import scipy.sparse.linalg

LENGTH_TO_INCHES = {6000: 12.0, 6010: 1.0, 6020: 39.3700787402, 6030: 0.39370078740157477,
                    6040: 0.03937007874015748}
LENGTH_OF_SYSTEM = {4000: 6000, 4010: 6010, 4020: 6000, 4030: 6010, 5000: 6020, 5010: 6030, 5020: 6040,
                    5030: 6020, 5040: 6030, 5050: 6040}
FORCE_TO_POUNDS = {4000: 1.0, 4010: 1.0, 4020: 1000.0, 4030: 1000.0, 5000: 0.2248089431,
                   5010: 0.2248089431, 5020: 0.2248089431, 5030: 224.8089431, 5040: 224.8089431,
                   5050: 224.8089431}
MODULUS_TO_PSI = {7050: 1.0, 7060: 0.14503773773, 7070: 145.03773773, 7080: 145037.73773}
AREA_TO_SQUARE_INCHES = {7000: 1.0, 7010: 0.155000310001, 7020: 0.00155000310001, 7030: 144.0,
                         7040: 1550.00310001}
PENALTY_FACTOR = 100000.0


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        # Classes and objects share one running index, as in the writer.
        self.classes = {}
        self.map_count = 1

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values

    def string(self):
        (n,) = self.take("<B")
        if n == 0xFF:
            (n,) = self.take("<H")
            if n == 0xFFFF:
                (n,) = self.take("<i")
        text = self.data[self.pos:self.pos + n].decode("cp1252", errors="replace")
        self.pos += n
        return text

    def count(self):
        (n,) = self.take("<H")
        if n == 0xFFFF:
            (n,) = self.take("<i")
        return n

    def object_class(self):
        (tag,) = self.take("<H")
        if tag == 0xFFFF:
            _schema, length = self.take("<HH")
            name = self.data[self.pos:self.pos + length].decode("ascii")
            self.pos += length
            self.classes[self.map_count] = name
            self.map_count += 1
        elif tag == 0x7FFF:
            (big,) = self.take("<I")
            name = self.classes[big & 0x7FFFFFFF]
        else:
            name = self.classes[tag & 0x7FFF]
        self.map_count += 1
        return name


def read_model(path):
    with open(path, "rb") as f:
        r = Reader(f.read())
    r.take("<iiHiHii")  # extent, add kind, grid spacing, mode, drawing units, length unit
    r.take("<ii")  # show grid, snap to grid
    (_next_name, unit_system, _family) = r.take("<iii")
    r.take("<dddd")  # limits, grid resolution, grid scale
    (area_unit, modulus_unit) = r.take("<ii")
    r.take("<dd")  # default area and modulus
    r.take("<ii")  # origin
    r.take("<BBi")
    r.string()
    r.take("<iBiBBBBBii")  # the rest of the label font
    r.string()
    r.take("<iii")
    for _ in range(3):
        r.string()
    model = {"system": unit_system, "area_unit": area_unit, "modulus_unit": modulus_unit}

    joints = []
    for _ in range(r.count()):
        r.object_class()
        (index,) = r.take("<i")
        r.take("<%di" % r.count())  # adjacent joints
        r.take("<i4i")  # isolated, box
        (number, x, y) = r.take("<idd")
        r.take("<4i2i")  # hit box, position
        (force, hinge, roller) = r.take("<iii")
        r.string()
        name = r.string()
        r.take("<ii")
        joints.append({"index": index, "name": name, "number": number, "x": x, "y": y, "force": force,
                       "hinge": hinge, "roller": roller})
    members = []
    for _ in range(r.count()):
        r.object_class()
        (_index, area) = r.take("<id")
        r.take("<4i2i")  # bound, second end
        (_length, number, joint2, joint1) = r.take("<diii")
        r.take("<i2i")  # half width, first end
        (_angle, modulus) = r.take("<dd")
        r.string()
        name = r.string()
        members.append({"name": name, "number": number, "joint1": joint1, "joint2": joint2, "area": area,
                        "modulus": modulus})
    forces = {}
    for _ in range(r.count()):
        r.object_class()
        (index,) = r.take("<i")
        r.take("<4ii2i2i")  # bound, head on joint, free end, joint point
        (fx, fy, _angle) = r.take("<ddd")
        forces[index] = (fx, fy)
    rollers = {}
    for _ in range(r.count()):
        r.object_class()
        (index,) = r.take("<i")
        r.take("<Hi4i2ii2i")  # angle unit, angle set, bound, direction, size, joint point
        (angle,) = r.take("<d")
        r.take("<2i4i2i4i")  # the wheels
        rollers[index] = angle
    hinges = set()
    for _ in range(r.count()):
        r.object_class()
        (index,) = r.take("<i")
        r.take("<4i2i2ii2i")
        r.take("<d")
        hinges.add(index)
    model.update(joints=joints, members=members, forces=forces, rollers=rollers, hinges=hinges)
    return model


def solve(model):
    system = model["system"]
    to_inches = LENGTH_TO_INCHES[LENGTH_OF_SYSTEM[system]]
    to_pounds = FORCE_TO_POUNDS[system]
    to_psi = MODULUS_TO_PSI[model["modulus_unit"]]
    to_square_inches = AREA_TO_SQUARE_INCHES[model["area_unit"]]
    joints = model["joints"]
    position = {j["index"]: k for k, j in enumerate(joints)}
    n = 2 * len(joints)
    x = np.array([j["x"] for j in joints])
    y = np.array([j["y"] for j in joints])

    members = model["members"]
    a = np.array([position[m["joint1"]] for m in members])
    b = np.array([position[m["joint2"]] for m in members])
    dx = x[b] - x[a]
    dy = y[b] - y[a]
    length = np.hypot(dx, dy)
    c = dx / length
    s = dy / length
    modulus = np.array([m["modulus"] for m in members]) * to_psi
    area = np.array([m["area"] for m in members]) * to_square_inches
    k = area * modulus / (length * to_inches)

    rows, cols, values = [], [], []
    for (p, q, v) in ((0, 0, c * c), (0, 1, c * s), (1, 0, c * s), (1, 1, s * s)):
        for (i, j, sign) in ((a, a, 1), (b, b, 1), (a, b, -1), (b, a, -1)):
            rows.append(2 * i + p)
            cols.append(2 * j + q)
            values.append(sign * k * v)
    penalty = PENALTY_FACTOR * np.max(np.abs(np.concatenate(values)))
    for j, joint in enumerate(joints):
        if joint["roller"] != -1:
            angle = model["rollers"][joint["roller"]]
            nx, ny = -math.sin(angle), math.cos(angle)
            rows.append(np.array([2 * j, 2 * j, 2 * j + 1, 2 * j + 1]))
            cols.append(np.array([2 * j, 2 * j + 1, 2 * j, 2 * j + 1]))
            values.append(penalty * np.array([nx * nx, nx * ny, nx * ny, ny * ny]))
        elif joint["hinge"] != -1:
            rows.append(np.array([2 * j, 2 * j + 1]))
            cols.append(np.array([2 * j, 2 * j + 1]))
            values.append(np.array([penalty, penalty]))
    stiffness = scipy.sparse.coo_matrix(
        (np.concatenate(values), (np.concatenate(rows), np.concatenate(cols))), shape=(n, n)).tocsc()

    load = np.zeros(n)
    for j, joint in enumerate(joints):
        if joint["force"] != -1:
            fx, fy = model["forces"][joint["force"]]
            load[2 * j] = fx * to_pounds
            load[2 * j + 1] = fy * to_pounds
    u = scipy.sparse.linalg.spsolve(stiffness, load)

    ux, uy = u[0::2], u[1::2]
    stress = modulus / (length * to_inches) * (c * (ux[b] - ux[a]) + s * (uy[b] - uy[a]))
    force = area * stress
    reactions = []
    for j, joint in enumerate(joints):
        if joint["hinge"] != -1:
            reactions.append({"joint": joint["name"], "kind": "hinge", "rx": -penalty * ux[j] / to_pounds,
                              "ry": -penalty * uy[j] / to_pounds})
        elif joint["roller"] != -1:
            angle = model["rollers"][joint["roller"]]
            d = math.sin(angle) * ux[j] - math.cos(angle) * uy[j]
            reactions.append({"joint": joint["name"], "kind": "roller",
                              "rx": -penalty * math.sin(angle) * d / to_pounds,
                              "ry": penalty * math.cos(angle) * d / to_pounds})
    supported = np.array([j["hinge"] != -1 for j in joints])
    return {
        "joints": [{"name": j["name"], "number": j["number"], "x": j["x"], "y": j["y"],
                    "dx": 0.0 if supported[i] else ux[i] / to_inches,
                    "dy": 0.0 if supported[i] else uy[i] / to_inches} for i, j in enumerate(joints)],
        "members": [{"name": m["name"], "number": m["number"], "force": force[i] / to_pounds,
                     "stress": stress[i] / to_psi} for i, m in enumerate(members)],
        "reactions": reactions,
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    results = solve(read_model(sys.argv[1]))
    with open(sys.argv[2], "w") as out:
        json.dump(results, out, indent=4)


if __name__ == "__main__":
    main()

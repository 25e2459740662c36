#!/usr/bin/python3
"""Writes the toolbar and tool pictures into resources/icons: one SVG per
command, named after its command id. Every picture is drawn on a 24 pixel
grid in two colours: what the user gives (points clicked, objects picked) in
slate, what the command makes in orange, with 1.5 pixel strokes.

Run it from the repository's top folder. The SVG files are kept in the
repository, so building never needs it."""
import math
import os

GIVEN = "#2e3f5c"
MADE = "#e0531f"
WIDTH = 1.5
FOLDER = os.path.join("resources", "icons")


def colour(made):
    return MADE if made else GIVEN


def num(v):
    text = "%.2f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def stroke(made, dash=False, width=WIDTH):
    style = 'fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (
        colour(made), num(width))
    if dash:
        style += ' stroke-dasharray="2 2"'
    return style


# --- Primitives: each returns one SVG element ---------------------------------

def point(x, y, made=False, r=1.9):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(x), num(y), num(r), colour(made))


def seg(x1, y1, x2, y2, made=False, dash=False, width=WIDTH):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (num(x1), num(y1), num(x2), num(y2),
                                                          stroke(made, dash, width))


def line(x1, y1, x2, y2, made=False, dash=False):
    """The straight line through two points, drawn across the 24 pixel square."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    ts = []
    for t in (-40, 40):
        ts.append((x1 + ux * t, y1 + uy * t))
    return clipped(ts[0], ts[1], made, dash)


def ray(x1, y1, x2, y2, made=False, dash=False):
    """From (x1, y1) through (x2, y2) to the edge of the square."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    return clipped((x1, y1), (x1 + dx / length * 40, y1 + dy / length * 40), made, dash)


def clipped(a, b, made, dash):
    # Liang-Barsky against the square [1, 23] x [1, 23].
    (x1, y1), (x2, y2) = a, b
    t0, t1 = 0.0, 1.0
    dx, dy = x2 - x1, y2 - y1
    for p, q in ((-dx, x1 - 1), (dx, 23 - x1), (-dy, y1 - 1), (dy, 23 - y1)):
        if p == 0:
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    return seg(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy, made, dash)


def circle(cx, cy, r, made=False, dash=False):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (num(cx), num(cy), num(r), stroke(made, dash))


def ellipse(cx, cy, rx, ry, angle=0, made=False, dash=False):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" %s/>' % (
        num(cx), num(cy), num(rx), num(ry), num(angle), num(cx), num(cy), stroke(made, dash))


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def arc(cx, cy, r, start, end, made=False, dash=False):
    """Counter-clockwise (as on paper, y up) from start to end degrees."""
    x1, y1 = polar(cx, cy, r, start)
    x2, y2 = polar(cx, cy, r, end)
    sweep = (end - start) % 360
    large = 1 if sweep > 180 else 0
    return '<path d="M%s %s A%s %s 0 %d 0 %s %s" %s/>' % (num(x1), num(y1), num(r), num(r), large, num(x2),
                                                         num(y2), stroke(made, dash))


def poly(points, made=False, closed=True, dash=False, fill=False):
    d = " ".join("%s,%s" % (num(x), num(y)) for x, y in points)
    tag = "polygon" if closed else "polyline"
    style = stroke(made, dash)
    if fill:
        style = style.replace('fill="none"', 'fill="%s" fill-opacity="0.25"' % colour(made))
    return '<%s points="%s" %s/>' % (tag, d, style)


def path(d, made=False, dash=False, fill=False):
    style = stroke(made, dash)
    if fill:
        style = style.replace('fill="none"', 'fill="%s"' % colour(made))
    return '<path d="%s" %s/>' % (d, style)


def text(x, y, s, made=False, size=9, italic=False):
    style = ' font-style="italic"' if italic else ""
    return ('<text x="%s" y="%s" font-family="DejaVu Sans" font-size="%s" font-weight="bold"%s '
            'text-anchor="middle" fill="%s">%s</text>') % (num(x), num(y), num(size), style, colour(made), s)


def arrowhead(x1, y1, x2, y2, made=False, size=3.5):
    """A filled head at (x2, y2) pointing away from (x1, y1)."""
    a = math.atan2(y2 - y1, x2 - x1)
    left = (x2 - size * math.cos(a - 0.45), y2 - size * math.sin(a - 0.45))
    right = (x2 - size * math.cos(a + 0.45), y2 - size * math.sin(a + 0.45))
    d = "M%s %s L%s %s L%s %s Z" % (num(x2), num(y2), num(left[0]), num(left[1]), num(right[0]), num(right[1]))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (
        d, colour(made), colour(made))


def arrow(x1, y1, x2, y2, made=False, dash=False):
    return seg(x1, y1, x2, y2, made, dash) + arrowhead(x1, y1, x2, y2, made)


def right_angle(x, y, ux, uy, vx, vy, made=False, size=3):
    """The square mark of a right angle at (x, y) between directions u and v."""
    lu, lv = math.hypot(ux, uy), math.hypot(vx, vy)
    ux, uy, vx, vy = ux / lu * size, uy / lu * size, vx / lv * size, vy / lv * size
    return poly([(x + ux, y + uy), (x + ux + vx, y + uy + vy), (x + vx, y + vy)], made, closed=False)


def tick(x1, y1, x2, y2, t=0.5, made=False, n=1):
    """n small marks across the segment at parameter t."""
    mx, my = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * 2, dx / length * 2
    ux, uy = dx / length * 1.5, dy / length * 1.5
    out = []
    for k in range(n):
        off = (k - (n - 1) / 2)
        cx, cy = mx + ux * off, my + uy * off
        out.append(seg(cx - nx, cy - ny, cx + nx, cy + ny, made, width=1.2))
    return "".join(out)


def tri(made=False, pts=((4, 19), (20, 19), (9, 5)), fill=False):
    return poly(pts, made, fill=fill)


def vertices(pts, made=False):
    return "".join(point(x, y, made) for x, y in pts)


def circumcircle(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = a, b, c
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    return ux, uy, math.hypot(ax - ux, ay - uy)


def incircle(a, b, c):
    la = math.dist(b, c)
    lb = math.dist(a, c)
    lc = math.dist(a, b)
    p = la + lb + lc
    x = (la * a[0] + lb * b[0] + lc * c[0]) / p
    y = (la * a[1] + lb * b[1] + lc * c[1]) / p
    s = p / 2
    area = math.sqrt(s * (s - la) * (s - lb) * (s - lc))
    return x, y, area / s


def intersect(p1, p2, p3, p4):
    d1x, d1y = p2[0] - p1[0], p2[1] - p1[1]
    d2x, d2y = p4[0] - p3[0], p4[1] - p3[1]
    t = ((p3[0] - p1[0]) * d2y - (p3[1] - p1[1]) * d2x) / (d1x * d2y - d1y * d2x)
    return p1[0] + t * d1x, p1[1] + t * d1y


def line_circle(p1, p2, centre, r):
    dx, dy = p2[0] - p1[0], p2[1] - p1[1]
    fx, fy = p1[0] - centre[0], p1[1] - centre[1]
    qa, qb, qc = dx * dx + dy * dy, 2 * (fx * dx + fy * dy), fx * fx + fy * fy - r * r
    root = math.sqrt(qb * qb - 4 * qa * qc)
    return [(p1[0] + t * dx, p1[1] + t * dy) for t in ((-qb - root) / (2 * qa), (-qb + root) / (2 * qa))]


def circle_circle(c1, r1, c2, r2):
    d = math.dist(c1, c2)
    along = (d * d + r1 * r1 - r2 * r2) / (2 * d)
    h = math.sqrt(r1 * r1 - along * along)
    ux, uy = (c2[0] - c1[0]) / d, (c2[1] - c1[1]) / d
    mx, my = c1[0] + along * ux, c1[1] + along * uy
    return (mx - h * uy, my + h * ux), (mx + h * uy, my - h * ux)


def bezier2_tangent(pts, t):
    """A point of the quadratic curve and a second point along its tangent there."""
    (x0, y0), (x1, y1), (x2, y2) = pts
    x = (1 - t) ** 2 * x0 + 2 * t * (1 - t) * x1 + t * t * x2
    y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * y1 + t * t * y2
    dx = 2 * (1 - t) * (x1 - x0) + 2 * t * (x2 - x1)
    dy = 2 * (1 - t) * (y1 - y0) + 2 * t * (y2 - y1)
    return x, y, x + dx, y + dy


def foot(p, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    t = ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)
    return ax + t * dx, ay + t * dy


def page(made=False):
    return path("M6 3 H14 L18 7 V21 H6 Z M14 3 V7 H18", made)


def folder(made=False):
    return path("M3 7 V19 H19 L21 10 H8 L6 19 M3 7 H8 L10 9 H17 V10", made)


def disk(made=False):
    return path("M4 4 H17 L20 7 V20 H4 Z M8 4 V9 H15 V4 M7 20 V14 H17 V20", made)


def text_lines(x1, x2, ys, made=False):
    return "".join(seg(x1, y, x2, y, made, width=1.2) for y in ys)


def number_box(symbol):
    return (poly([(2, 6), (9, 6), (9, 12), (2, 12)]) + poly([(2, 14), (9, 14), (9, 20), (2, 20)]) +
            text(17, 17, symbol, True, size=13))


def line_sample(y, width, dash=None):
    style = stroke(False, width=width)
    if dash:
        style += ' stroke-dasharray="%s"' % dash
    return '<line x1="3" y1="%s" x2="21" y2="%s" %s/>' % (num(y), num(y), style.replace('stroke-linecap="round"',
                                                                                        'stroke-linecap="butt"'))


T0 = ((4, 19), (20, 19), (9, 5))  # the triangle most triangle tools show


def triangle_centre_tools():
    a, b, c = T0
    icons = {}
    # Median from the apex to the middle of the base.
    m = ((a[0] + b[0]) / 2, a[1])
    icons[3623] = tri() + seg(c[0], c[1], m[0], m[1], True) + tick(a[0], a[1], m[0], m[1]) + tick(m[0], m[1], b[0],
                                                                                                  b[1])
    f = foot(c, a, b)
    icons[3624] = tri() + seg(c[0], c[1], f[0], f[1], True) + right_angle(f[0], f[1], 1, 0, 0, -1, True, 2.5)
    # Bisector from the apex: the point of the base dividing it as the sides.
    la, lb = math.dist(c, a), math.dist(c, b)
    d = (a[0] + (b[0] - a[0]) * la / (la + lb), a[1])
    to_a = math.degrees(math.atan2(c[1] - a[1], a[0] - c[0])) % 360
    to_b = math.degrees(math.atan2(c[1] - b[1], b[0] - c[0])) % 360
    half = (to_a + to_b) / 2
    icons[3625] = (tri() + seg(c[0], c[1], d[0], d[1], True) + arc(c[0], c[1], 4, to_a, half) +
                   arc(c[0], c[1], 5.5, half, to_b))
    mids = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), ((b[0] + c[0]) / 2, (b[1] + c[1]) / 2),
            ((a[0] + c[0]) / 2, (a[1] + c[1]) / 2)]
    nx, ny, nr = circumcircle(*mids)
    icons[3626] = tri() + circle(nx, ny, nr, True) + vertices(mids)
    # Euler line through the centroid and the circumcentre.
    g = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3)
    ox, oy, _ = circumcircle(a, b, c)
    icons[3627] = tri() + line(g[0], g[1], ox, oy, True) + point(g[0], g[1], True) + point(ox, oy, True)
    ix, iy, ir = incircle(a, b, c)
    icons[3628] = tri() + circle(ix, iy, ir, True)
    ca, cb, cc = (5, 17), (19, 17), (10, 6)
    ux, uy, ur = circumcircle(ca, cb, cc)
    icons[3629] = tri(pts=(ca, cb, cc)) + circle(ux, uy, ur, True)
    p = (11, 14)
    cev = ""
    for v, s1, s2 in ((a, b, c), (b, a, c), (c, a, b)):
        # From each vertex through p to the opposite side.
        dx, dy = p[0] - v[0], p[1] - v[1]
        ex, ey = s2[0] - s1[0], s2[1] - s1[1]
        den = dx * ey - dy * ex
        t = ((s1[0] - v[0]) * ey - (s1[1] - v[1]) * ex) / den
        cev += seg(v[0], v[1], v[0] + t * dx, v[1] + t * dy, True)
    icons[3630] = tri() + cev + point(p[0], p[1])
    icons[3631] = tri(True) + tick(a[0], a[1], b[0], b[1]) + tick(b[0], b[1], c[0], c[1], n=2) + tick(
        a[0], a[1], c[0], c[1], n=3)
    # Simson line: the feet of a point of the circumcircle on the three sides.
    sa, sb, sc = (5, 16), (17, 18), (10, 6)
    sx, sy, sr = circumcircle(sa, sb, sc)
    q = polar(sx, sy, sr, 30)
    feet = [foot(q, sa, sb), foot(q, sb, sc), foot(q, sa, sc)]
    feet.sort()
    # The triangle from its elements: sides a, b, c given, the triangle made.
    icons[3632] = (tri(True) + text(12, 22.5, "a", size=6, italic=True) + text(17.5, 12, "b", size=6, italic=True) +
                   text(5, 11.5, "c", size=6, italic=True))
    # The centres dialog: a triangle with a centre from a list.
    icons[3633] = (tri() + point(11, 14, True) + seg(15, 4, 21, 4) + seg(15, 7, 21, 7) + seg(15, 10, 21, 10))
    icons[3635] = (tri(pts=(sa, sb, sc)) + circle(sx, sy, sr, dash=True) + point(q[0], q[1]) +
                   seg(feet[0][0], feet[0][1], feet[-1][0], feet[-1][1], True) + vertices(feet, True))
    return icons


def build_icons():
    icons = {}
    a, b, c = T0
    # --- Selection and editing.
    icons[3932] = path("M6 3 L6 18.5 L10 15 L13 21 L15.5 20 L12.8 14 L18 14 Z", False)
    icons[3591] = (arc(12, 14, 8, 20, 160) + point(*polar(12, 14, 8, 90), made=True) +
                   arrowhead(*polar(12, 14, 8, 110), *polar(12, 14, 8, 130), True) +
                   arrowhead(*polar(12, 14, 8, 70), *polar(12, 14, 8, 50), True))
    icons[3593] = (seg(3, 20, 10, 13) + seg(21, 20, 14, 13) + point(10, 13) + point(14, 13) +
                   arrow(10, 11, 11.5, 6, True) + arrow(14, 11, 12.5, 6, True) + point(12, 5, True))
    icons[3596] = tri(pts=((2, 16), (12, 16), (5, 6))) + tri(True, pts=((10, 21), (21, 21), (14, 10)))
    # --- Points.
    icons[3933] = seg(12, 4, 12, 8) + seg(12, 16, 12, 20) + seg(4, 12, 8, 12) + seg(16, 12, 20, 12) + point(
        12, 12, True, 2.6)
    icons[3539] = (circle(12, 12, 8) + point(*polar(12, 12, 8, 45), made=True) +
                   arc(12, 12, 10.5, 55, 100, True) + arrowhead(*polar(12, 12, 10.5, 90), *polar(12, 12, 10.5, 102),
                                                                True))
    icons[3538] = point(6, 17) + seg(6, 17, 18, 7, dash=True) + point(18, 7, True) + arc(6, 17, 5, 0, 40)
    icons[3531] = seg(3, 17, 21, 7) + point(3, 17) + point(21, 7) + point(9, 13.67, True)
    icons[3532] = seg(3, 17, 21, 7) + point(3, 17) + point(21, 7) + point(12, 12, True) + tick(
        3, 17, 12, 12) + tick(12, 12, 21, 7)
    icons[3569] = seg(3, 19, 21, 9) + point(3, 19) + point(21, 9) + point(15.6, 12, True) + text(6, 10, "r",
                                                                                                   italic=True)
    icons[3535] = seg(3, 16, 21, 8) + point(3, 16) + point(21, 8) + "".join(
        point(3 + 18 * t, 16 - 8 * t, True) for t in (0.25, 0.5, 0.75))
    g = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3)
    icons[3534] = tri() + seg(c[0], c[1], (a[0] + b[0]) / 2, a[1], dash=True) + seg(
        a[0], a[1], (b[0] + c[0]) / 2, (b[1] + c[1]) / 2, dash=True) + point(g[0], g[1], True)
    icons[3541] = (seg(4, 20, 21, 20) + seg(4, 20, 4, 3) + seg(15, 8, 15, 20, dash=True) +
                   seg(15, 8, 4, 8, dash=True) + point(15, 8, True))
    first, second = line_circle((3, 20), (22, 6), (10, 11), 7)
    icons[3585] = circle(10, 11, 7) + line(3, 20, 22, 6) + point(*first) + point(*second, made=True)
    icons[3860] = point(6, 17) + text(14, 10, "x,y", True, size=8)
    icons[3861] = (seg(4, 19, 21, 19) + seg(4, 19, 16, 7) + point(16, 7) + arc(4, 19, 7, 0, 45, True) +
                   text(16, 16, "θ", True, size=8, italic=True))
    t3 = ((3, 20), (21, 20), (12, 4))
    q = (12, 14)
    icons[3862] = tri(pts=t3) + point(*q) + "".join(
        seg(q[0], q[1], *foot(q, s1, s2), made=True, dash=True) for s1, s2 in ((t3[0], t3[1]), (t3[1], t3[2]),
                                                                               (t3[0], t3[2])))
    icons[3863] = tri(pts=t3) + point(*q, made=True) + "".join(
        seg(q[0], q[1], *foot(q, s1, s2), dash=True) for s1, s2 in ((t3[0], t3[1]), (t3[1], t3[2]),
                                                                    (t3[0], t3[2])))
    # --- Intersections.
    icons[3934] = line(3, 19, 21, 7) + line(4, 5, 20, 20) + point(*intersect((3, 19), (21, 7), (4, 5), (20, 20)),
                                                                    made=True)
    # The circle through (12, 21) touching both circles from outside: centre (12, y), radius 21 - y.
    y = 525 / 34
    icons[3695] = circle(6, 8, 4) + circle(18, 8, 4) + point(12, 21) + circle(12, y, 21 - y, True)
    # --- Segments.
    icons[3935] = seg(4, 18, 20, 6, True) + point(4, 18) + point(20, 6)
    icons[3612] = seg(4, 18, 18, 7.5, True) + arrowhead(4, 18, 20, 6, True) + point(4, 18)
    icons[3555] = seg(19, 2, 19, 22) + point(5, 15) + seg(5, 15, 19, 9, True)
    icons[3581] = ray(5, 18, 14, 10, True) + point(5, 18) + point(14, 10)
    icons[3560] = (seg(3, 21, 10, 21) + point(3, 21) + point(10, 21) + circle(16, 9, 5) + point(4, 6) +
                   seg(4, 6, 11, 8.7, True))
    # --- Lines.
    icons[3936] = line(5, 17, 19, 8, True) + point(8, 15.07) + point(16, 9.93)
    icons[3574] = line(3, 19, 21, 12) + point(8, 8) + line(8, 8, 26, 1, True)
    f = foot((12, 5), (3, 19), (21, 13))
    icons[3553] = line(3, 19, 21, 13) + point(12, 5) + line(12, 5, *f, True) + right_angle(*f, 3, -1, -1, -3, True,
                                                                                           2.5)
    icons[3554] = line(3, 18, 21, 12) + point(12, 15) + line(12, 15, 10, 9, True) + right_angle(
        12, 15, 3, -1, -1, -3, True, 2.5)
    icons[3575] = (seg(4, 17, 20, 9) + point(4, 17) + point(20, 9) + line(12, 13, 15, 19, True) +
                   tick(4, 17, 12, 13) + tick(12, 13, 20, 9))
    tcx, tcy, tr = 15, 13, 5
    px, py = 3, 13
    d = math.hypot(tcx - px, tcy - py)
    beta = math.degrees(math.acos(tr / d))
    t1 = polar(tcx, tcy, tr, 180 - beta)
    t2 = polar(tcx, tcy, tr, 180 + beta)
    icons[3556] = circle(tcx, tcy, tr) + point(px, py) + seg(px, py, *t1, True) + seg(px, py, *t2, True)
    tp = polar(12, 14, 6, 60)
    icons[3557] = circle(12, 14, 6) + point(*tp) + line(tp[0], tp[1], tp[0] + math.sin(math.radians(60)),
                                                        tp[1] + math.cos(math.radians(60)), True)
    icons[3579] = (circle(15, 13, 5) + point(px, py) + seg(px, py, *t1, dash=True) + seg(px, py, *t2, dash=True) +
                   line(t1[0], t1[1], t2[0], t2[1], True))
    icons[3639] = line(3, 21, 21, 9, True) + text(8, 9, "y=", size=9)
    icons[3640] = line(3, 21, 21, 11, True) + text(10, 9, "abc", size=8, italic=True)
    # --- Angles.
    icons[3937] = ray(4, 19, 20, 19) + ray(4, 19, 14, 5) + arc(4, 19, 7, 0, 54, True) + point(4, 19)
    icons[3603] = seg(4, 19, 21, 19) + ray(4, 19, 20, 9.76, True) + arc(4, 19, 7, 0, 30, True) + arc(
        4, 19, 9, 0, 30, True) + point(4, 19)
    top = math.degrees(math.atan2(15, 8))
    icons[3606] = (ray(4, 19, 21, 19) + ray(4, 19, 12, 4) + ray(4, 19, *polar(4, 19, 10, top / 3), True) +
                   ray(4, 19, *polar(4, 19, 10, 2 * top / 3), True) + point(4, 19))
    x = intersect((3, 18), (21, 14), (3, 9), (21, 20))
    a1 = math.degrees(math.atan2(4, 18))
    a2 = math.degrees(math.atan2(-11, 18))
    icons[3607] = (line(3, 18, 21, 14) + line(3, 9, 21, 20) + line(*x, *polar(*x, 5, (a1 + a2) / 2), True) +
                   line(*x, *polar(*x, 5, (a1 + a2) / 2 + 90), True))
    icons[3604] = (ray(2, 20, 11, 20) + ray(2, 20, 8, 12) + arc(2, 20, 4, 0, 53) +
                   seg(13, 20, 22, 20, True) + seg(13, 20, 19, 12, True) + arc(13, 20, 4, 0, 53, True))
    icons[3602] = (seg(2, 13, 10, 13) + seg(2, 13, 7, 5) + arc(2, 13, 4, 0, 58) + seg(12, 21, 21, 21, True) +
                   seg(12, 21, 17, 13, True) + arc(12, 21, 4, 0, 58, True) + arc(12, 21, 7, 0, 58, dash=True))
    # --- Triangles.
    icons[3938] = tri(True) + vertices(T0)
    icons[3622] = (poly([(4, 19), (20, 19), (12, 7)], True) + point(4, 19) + point(20, 19) +
                   arc(4, 19, 4, 0, 56) + arc(20, 19, 4, 124, 180))
    icons.update(triangle_centre_tools())
    # --- Quadrilaterals.
    icons[3939] = poly([(3, 19), (15, 19), (21, 6), (9, 6)], True) + vertices([(3, 19), (15, 19), (21, 6)])
    icons[3652] = poly([(3, 18), (17, 21), (21, 8), (8, 4)], True) + vertices([(3, 18), (17, 21), (21, 8), (8, 4)])
    qpts = [polar(12, 12, 9, d) for d in (20, 110, 200, 290)]
    icons[3653] = circle(12, 12, 9, dash=True) + poly(qpts, True)
    icons[3656] = poly([(2, 19), (22, 19), (16, 6), (6, 6)], True)
    icons[3658] = poly([(12, 2), (20, 12), (12, 22), (4, 12)], True) + tick(12, 2, 20, 12) + tick(
        20, 12, 12, 22) + tick(12, 22, 4, 12) + tick(4, 12, 12, 2)
    icons[3659] = poly([(2, 19), (22, 19), (17, 6), (7, 6)], True) + tick(2, 19, 7, 6) + tick(22, 19, 17, 6)
    icons[3657] = poly([(3, 6), (21, 6), (21, 18), (3, 18)], True) + point(3, 6) + point(21, 18)
    # --- Polygons.
    hexagon = [(8, 20), (16, 20), (20, 13.07), (16, 6.14), (8, 6.14), (4, 13.07)]
    icons[3940] = poly(hexagon, True) + point(8, 20) + point(16, 20)
    icons[3671] = poly([(3, 17), (10, 21), (21, 16), (17, 4), (7, 7)], True)
    pent = [polar(12, 12.5, 9, 90 + 72 * k) for k in range(5)]
    icons[3673] = poly(pent, True) + point(12, 12.5) + point(*pent[0]) + seg(12, 12.5, *pent[0], dash=True)
    icons[3674] = circle(12, 12, 9, dash=True) + poly([polar(12, 12, 9, d) for d in (80, 150, 215, 280, 340)], True)
    icons[3613] = poly([(3, 18), (8, 5), (17, 4), (21, 14), (13, 20)], dash=True) + poly(
        [(8, 5), (17, 4), (21, 14)], True, closed=False) + point(8, 5) + point(21, 14)
    # --- Circles.
    icons[3942] = circle(12, 12, 8, True) + point(12, 12) + point(*polar(12, 12, 8, 30))
    icons[3691] = seg(3, 21.5, 11, 21.5) + point(3, 21.5) + point(11, 21.5) + circle(14, 10, 7, True) + point(14, 10)
    icons[3703] = circle(12, 12, 8, True) + "".join(point(*polar(12, 12, 8, d)) for d in (100, 210, 330))
    icons[3692] = seg(2, 20, 22, 20) + point(12, 12) + circle(12, 12, 8, True)
    icons[3693] = seg(2, 21, 22, 21) + circle(12, 13, 8, True) + point(*polar(12, 13, 8, 150)) + point(
        *polar(12, 13, 8, 60))
    p1, p2 = circle_circle((8, 15), 6, (16, 13), 8)
    icons[3694] = seg(1, 21, 23, 21) + circle(8, 15, 6, True) + circle(16, 13, 8, True) + point(*p1) + point(*p2)
    y = 295.25 / 27
    icons[3696] = circle(5, 6, 3) + circle(19, 6, 3) + circle(12, 19.5, 3) + circle(12, y, 19.5 - y - 3, True)
    icons[3697] = circle(7.5, 12, 5) + point(7.5 + 50 ** 0.5, 12) + circle(7.5 + 50 ** 0.5, 12, 5, True)
    icons[3698] = circle(6, 7, 4) + circle(18, 7, 4) + point(12, 19) + circle(12, 14, 5, True)
    icons[3699] = circle(7, 14, 5) + point(15, 5) + point(20, 17) + circle(16.6, 11.5, 6.5, True)
    icons[3700] = circle(7, 12, 5) + circle(17, 12, 4) + seg(12.4, 2, 12.4, 22, True)
    icons[3702] = point(6, 12) + point(12, 12) + circle(15, 12, 27 ** 0.5, True) + seg(6, 12, 21, 12, dash=True)
    icons[3533] = (seg(12, 3, 8, 16) + seg(12, 3, 16, 16) + point(12, 3) + arc(12, 3, 13.6, 238, 302, True))
    # --- Arcs.
    icons[3941] = arc(12, 15, 9, 10, 170, True) + point(12, 15) + point(*polar(12, 15, 9, 10)) + point(
        *polar(12, 15, 9, 170))
    icons[3722] = seg(5, 18, 19, 18) + point(5, 18) + point(19, 18) + arc(12, 16, 7.3, 0 - 16, 196, True)
    icons[3723] = (arc(6, 18, 14, 0, 60, True) + seg(6, 18, 20, 18, dash=True) +
                   seg(6, 18, *polar(6, 18, 14, 60), dash=True) + point(6, 18))
    icons[3724] = seg(4, 19, 21, 19) + seg(4, 19, 14, 5) + arc(4, 19, 11, 0, 54, True) + point(4, 19)
    # Arcs of the circle about (24, 24) that meets the disk at right angles.
    hr = (2 * 12 * 12 - 100) ** 0.5
    edge = math.degrees(math.asin(10 / (2 ** 0.5 * 12))) + 135
    other = 270 - edge
    icons[3726] = circle(12, 12, 10) + arc(24, 24, hr, other, edge, True)
    icons[3727] = circle(12, 12, 10) + arc(24, 24, hr, other, 140, True) + point(*polar(24, 24, hr, 140))
    icons[3728] = circle(12, 12, 10) + arc(24, 24, hr, 112, 158, True) + point(*polar(24, 24, hr, 112)) + point(
        *polar(24, 24, hr, 158))
    # --- Conics.
    icons[3943] = ellipse(12, 12, 10, 6, -20, True) + "".join(
        point(12 + 10 * math.cos(t) * math.cos(-0.349) + 6 * math.sin(t) * math.sin(-0.349),
              12 - 10 * math.cos(t) * math.sin(-0.349) + 6 * math.sin(t) * math.cos(-0.349))
        for t in (0.3, 1.5, 2.6, 3.7, 5.1))
    icons[3801] = seg(1, 12, 23, 12, dash=True) + seg(12, 5, 12, 19, dash=True) + ellipse(12, 12, 10, 6, 0, True)
    icons[3802] = ellipse(12, 12, 10, 6, 0, True) + point(4, 12) + point(20, 12) + point(12, 6)
    icons[3803] = seg(4, 2, 4, 22) + point(10, 12, r=1.5) + path("M15.33 2 Q-1.33 12 15.33 22", True)
    icons[3805] = ellipse(12, 12, 10, 6) + point(4, 12, True) + point(20, 12, True)
    icons[3761] = path("M1 8 Q12 29 23 8", True) + point(12, 18.5, r=1.5) + point(12, 18.5 - 121 / 42, r=1.5)
    icons[3762] = seg(2, 21, 22, 21) + point(12, 11) + path("M2 11 Q12 21 22 11", True)
    icons[3745] = (seg(12, 2, 12, 22, dash=True) + seg(2, 12, 22, 12, dash=True) +
                   path("M11 2 Q11 11 2 11", True) + path("M13 22 Q13 13 22 13", True))
    icons[3746] = (path("M5 2 Q12 12 5 22", False) + path("M19 2 Q12 12 19 22", False) +
                   path("M2 5 Q12 12 22 5", True) + path("M2 19 Q12 12 22 19", True))
    t = math.radians(45)
    touch = (12 + 7 * math.cos(t), 12 + 4.5 * math.sin(t))
    icons[3814] = ellipse(12, 12, 7, 4.5, 0, True) + seg(2, 7.5, 22, 7.5) + seg(2, 16.5, 22, 16.5) + seg(
        5, 2, 5, 22) + seg(19, 2, 19, 22) + line(*touch, touch[0] - 7 * math.sin(t), touch[1] + 4.5 * math.cos(t))
    # --- Transformations.
    left = [(2, 18), (9, 18), (4, 9)]
    icons[3906] = poly(left) + seg(12, 2, 12, 22, dash=True) + poly([(22, 18), (15, 18), (20, 9)], True)
    icons[3901] = poly([(2, 20), (9, 20), (4, 13)]) + arrow(6, 14, 14, 8) + poly([(13, 12), (20, 12), (15, 5)], True)
    # A quarter turn clockwise about the centre, from the lower right to the lower left.
    icons[3902] = (point(12, 12) + poly([(14, 20), (21, 20), (16, 14)]) + poly([(4, 14), (4, 21), (10, 16)], True) +
                   arc(12, 12, 6, 235, 300, True) + arrowhead(*polar(12, 12, 6, 245), *polar(12, 12, 6, 235), True))
    icons[3903] = point(3, 21) + poly([(5, 16), (10, 16), (6, 12)]) + poly([(9, 12), (21, 5), (11, 3)], True)
    icons[3904] = (point(3, 20) + poly([(6, 15), (10, 17), (8, 12)]) + poly([(10, 10), (21, 15), (16, 4)], True) +
                   seg(3, 20, 16, 4, dash=True) + seg(3, 20, 21, 15, dash=True))
    icons[3905] = circle(9, 12, 6) + point(9, 12) + point(12, 12) + point(21, 12, True) + seg(
        9, 12, 21, 12, dash=True)
    icons[3907] = (poly([(2, 14), (9, 14), (4, 6)]) + point(12, 12) +
                   poly([(22, 10), (15, 10), (20, 18)], True))
    icons[3908] = (seg(2, 8, 10, 8) + seg(2, 14, 10, 14) + seg(4, 4, 4, 20) + seg(8, 4, 8, 20) +
                   path("M13 8 Q18 5 22 8", True) + path("M13 15 Q18 18 22 15", True) +
                   path("M15 4 Q12 11.5 15 19", True) + path("M20 4 Q23 11.5 20 19", True))
    icons[3911] = poly([(2, 7), (10, 7), (10, 15), (2, 15)]) + poly([(13, 9), (22, 3), (21, 21), (14, 15)], True)
    icons[3917] = poly([(2, 8), (9, 8), (9, 15), (2, 15)]) + poly([(12, 17), (19, 17), (22, 7), (15, 7)], True)
    icons[3920] = tri(pts=((2, 21), (11, 21), (5, 13))) + seg(12, 20, 20, 5, True) + path(
        "M19 2 V8 M16 5 H22 M17 3 L21 7 M21 3 L17 7", True)
    # --- Texts and measures.
    icons[3946] = text(12, 17, "Aa", True, size=12) + seg(20, 5, 20, 19, width=1.2)
    icons[3503] = point(7, 17) + text(16, 12, "A", True, size=12)
    icons[3508] = seg(2, 21, 13, 21) + seg(2, 21, 10, 12) + arc(2, 21, 6, 0, 48) + text(15, 10, "30°", True, size=8)
    icons[3509] = seg(3, 5, 11, 5) + seg(3, 19, 15, 19) + text(17, 15, "a:b", True, size=8)
    icons[3505] = poly([(3, 20), (17, 20), (7, 6)], True) + text(18, 10, "Π", size=9)
    icons[3506] = poly([(3, 20), (17, 20), (7, 6)], fill=True) + text(18, 10, "E", True, size=9)
    icons[3507] = (seg(3, 17, 21, 17) + point(3, 17) + point(21, 17) + seg(3, 11, 21, 11, True) +
                   seg(3, 9, 3, 13, True) + seg(21, 9, 21, 13, True))
    icons[3511] = poly([(3, 4), (21, 4), (21, 20), (3, 20)]) + text_lines(6, 18, (9, 12, 15, 18), True)
    icons[3587] = path("M3 4 H21 V15 H10 L6 20 V15 H3 Z", True) + text_lines(6, 18, (8, 11))
    # --- Cut-outs.
    icons[3947] = circle(9, 9, 6) + seg(13.5, 13.5, 21, 21, width=2.5) + poly([(6, 6), (12, 6), (12, 12), (6, 12)],
                                                                               True)
    icons[3660] = circle(9, 13, 7) + poly([(8, 3), (21, 3), (21, 16), (8, 16)], True) + arc(9, 13, 7, -25, 97, True)
    # --- Curves traced from a figure.
    icons[3944] = (path("M2 16 C6 4 10 22 14 10 S20 8 22 5", True) + point(14, 10) + seg(14, 10, 8, 20, dash=True) +
                   point(8, 20))
    icons[3855] = path("M3 20 Q12 0 21 20", True) + "".join(
        line(*bezier2_tangent(((3, 20), (12, 0), (21, 20)), t)) for t in (0.12, 0.35, 0.65, 0.88))
    icons[3852] = path("M3 20 C8 10 12 22 19 8", True) + path("M17 10 L21 3 L23 5 L19 11 Z M17 10 L19 11")
    icons[3853] = line(2, 6, 22, 18) + path("M2 19 Q12 0 22 19", True) + point(12, 12)
    icons[3856] = (path("M5 12 C5 2 19 2 19 12 C19 17 14 16 12 20 C10 16 5 17 5 12 Z", True) +
                   "".join(point(x, y, r=0.8) for x in (3, 21) for y in (3, 21)))
    icons[3841] = (poly([(3, 20), (6, 4), (18, 4), (21, 20)], dash=True, closed=False) +
                   vertices([(3, 20), (6, 4), (18, 4), (21, 20)]) + path("M3 20 C6 4 18 4 21 20", True))
    icons[3842] = (poly([(3, 20), (12, 3), (21, 20)], dash=True, closed=False) + vertices([(3, 20), (12, 3), (21, 20)]) +
                   path("M3 20 Q12 3 21 20", True))
    base = [(2, 21), (17, 21), (9.5, 8)]
    dpt = (9.5, 17)
    base_lines = "".join(seg(v[0], v[1], dpt[0], dpt[1], dash=True) for v in base)
    icons[3948] = poly(base, True) + point(*dpt, made=True) + "".join(
        seg(v[0], v[1], dpt[0], dpt[1], True, dash=True) for v in base)
    icons[3661] = poly(base) + base_lines + point(*dpt) + text(17.5, 7, "xyz", True, size=7, italic=True)
    icons[3662] = poly(base) + point(*dpt, made=True) + text(17.5, 7, "xyz", size=7, italic=True)
    icons[3663] = poly(base) + line(2, 13, 22, 17) + text(17.5, 7, "abc", True, size=7, italic=True)
    icons[3664] = poly(base) + line(2, 13, 22, 17, True) + text(17.5, 7, "abc", size=7, italic=True)
    icons[3665] = poly(base) + ellipse(9.5, 17, 5, 2.6, 0, True) + text(17.5, 7, "abc", size=7, italic=True)
    icons[3666] = poly(base) + ellipse(9.5, 17, 5, 2.6, 0) + text(17.5, 7, "abc", True, size=7, italic=True)

    # --- Files.
    icons[3401] = folder() + circle(13, 14, 3.5, True)
    icons[5600] = folder() + text(13, 17.5, "{}", True, size=8)
    icons[5597] = page() + circle(12, 14, 3.5, True)
    icons[5598] = page() + text_lines(8.5, 15.5, (11, 14, 17), True)
    icons[57603] = disk() + seg(9, 17, 15, 17, True)
    icons[57601] = icons[3401]
    icons[57600] = icons[5597]

    # --- The line toolbar: widths, the width dialog, the patterns.
    for k in range(1, 7):
        icons[5220 + k] = line_sample(12, k)
    icons[5230] = line_sample(8, 1) + line_sample(12, 2) + line_sample(17, 4) + text(19, 6, "…", True, size=7)
    patterns = {5241: None, 5242: "5 2.5", 5243: "1.5 2.5", 5244: "5 2.5 1.5 2.5", 5245: "5 2.5 1.5 2.5 1.5 2.5"}
    for id_, dash in patterns.items():
        icons[id_] = line_sample(12, 2, dash)
    for id_, symbol in ((3428, "+"), (3429, "−"), (3430, "×"), (3431, "÷"), (3432, "%")):
        icons[id_] = number_box(symbol)
    icons[5326] = arrow(3, 19, 22, 19) + arrow(5, 21, 5, 2) + seg(11, 18, 11, 20) + seg(17, 18, 17, 20)
    icons[5327] = "".join(seg(x, 3, x, 21) for x in (3, 9, 15, 21)) + "".join(seg(3, y, 21, y) for y in (3, 9, 15, 21))
    icons[5328] = arrow(3, 19, 20, 5, True)
    icons[5329] = seg(3, 17, 21, 7, True) + tick(3, 17, 21, 7, 0.5, n=2)
    icons[5330] = (seg(4, 19, 21, 19) + seg(4, 19, 14, 5) + arc(4, 19, 9, 0, 54, True) +
                   seg(*polar(4, 19, 7, 27), *polar(4, 19, 11, 27)))
    icons[3595] = poly([(8, 8), (20, 8), (20, 20), (8, 20)], True, fill=True) + poly([(3, 3), (14, 3), (14, 14), (3, 14)])
    icons[3594] = poly([(10, 10), (21, 10), (21, 21), (10, 21)]) + poly([(3, 3), (15, 3), (15, 15), (3, 15)], True,
                                                                        fill=True)
    icons[5443] = text(12, 18, "Σα", True, size=12)

    # --- The program toolbar. A program is "{}"; the text colours show
    # the colour they give (the one exception to the two colours).
    icons[5341] = page() + text(11.5, 14, "{}", size=7) + path("M17 14.5 V21.5 M13.5 18 H20.5", True)
    icons[5343] = disk() + text(12, 18.6, "{}", True, size=6)
    # The text becomes a program: its lines, an arrow, the braces.
    icons[5569] = text_lines(2, 9, (7, 11.5, 16)) + arrow(10, 11.5, 14.5, 11.5, True) + text(19.5, 15, "{}", True,
                                                                                              size=9)
    # Compiled and run: the program's page and the run's triangle.
    icons[5565] = (page() + text_lines(8.5, 14, (9, 12)) +
                   path("M12.5 14 L21.5 18.5 L12.5 23 Z", True, fill=True))
    for id_, rgb in ((5346, "#ff0000"), (5347, "#00ff00"), (5348, "#0000ff"), (5349, "#000000")):
        icons[id_] = text(12, 15, "A", size=14) + (
            '<rect x="3.5" y="17.5" width="17" height="4" fill="%s" stroke="%s" stroke-width="1"/>' % (rgb, GIVEN))
    # The next place of the selected text: a magnifier and an arrow on.
    icons[5566] = (circle(9, 11, 5.5) + seg(13, 15, 18, 20, width=2.5) + arrow(13, 4, 22, 4, True))

    # --- The main toolbar: point matching.
    icons[3592] = path("M6 4 V12 A6 6 0 0 0 18 12 V4", True, ) + seg(6, 4, 6, 7, width=3.2) + seg(
        18, 4, 18, 7, width=3.2) + point(12, 21)

    # --- The command-line bar's buttons and the style bar.
    icons[5325] = poly([(4, 4), (20, 4), (20, 20), (4, 20)], True, fill=True) + circle(12, 12, 4)
    icons[5320] = poly([(2, 8), (22, 8), (22, 16), (2, 16)]) + "".join(
        seg(x, 8, x, 12 if k % 2 else 14, True, width=1.2) for k, x in enumerate(range(5, 22, 3)))
    icons[5321] = circle(12, 12, 7, True)
    icons[5322] = '<circle cx="12" cy="12" r="7" fill="%s" fill-opacity="0.6" %s/>' % (
        MADE, stroke(False)[len('fill="none" '):])
    icons[5323] = text(12, 18, "A", True, size=15)
    icons[5324] = arrow(4, 19, 21, 19, True) + arrow(5, 20, 5, 3, True)
    icons[5261] = text(12, 18, "B", size=15)
    icons[5262] = text(12, 18, "I", size=15, italic=True)
    icons[5263] = text(12, 17, "U", size=14) + seg(5, 21, 19, 21, True)
    icons[5264] = text(12, 18, "S", size=15) + seg(4, 12.5, 20, 12.5, True)
    for k in range(3):
        icons[5501 + k] = text_lines(10, 21, (6, 12, 18)) + arrow(2, 12, 8, 12, True)
    return icons


def more_tools(icons):
    """The tools of the tool groups' further entries and sub-menus, and the
    menu commands that have no bar button of their own."""
    a, b, c = T0
    # --- Selection: composite figures.
    icons[3520] = poly([(3, 18), (11, 18), (7, 11)]) + poly([(11, 18), (19, 18), (15, 11)], True) + point(11, 18)
    icons[3547] = "".join(poly([(2 + 7 * k, 18), (8 + 7 * k, 18), (5 + 7 * k, 12)], k > 0) for k in range(3))
    icons[3519] = tri(pts=((3, 20), (21, 20), (12, 4))) + tri(True, pts=((7.5, 12), (16.5, 12), (12, 20)))
    icons[3546] = poly([(3, 18), (19, 18), (11, 5)]) + poly([(8, 15), (14, 15), (11, 10)], True, dash=True)
    # --- Points.
    f = foot((8, 5), (3, 19), (21, 13))
    icons[3522] = line(3, 19, 21, 13) + point(8, 5) + seg(8, 5, *f, True, dash=True) + point(*f, True)
    icons[3523] = line(3, 20, 21, 14) + seg(16, 3, 20, 7) + point(8, 5) + seg(8, 5, 14.3, 17.1, True, dash=True) + point(
        14.3, 17.1, True)
    icons[3524] = seg(3, 18, 12, 18) + point(3, 18) + point(12, 18) + point(8, 8) + seg(8, 8, 17, 8, True) + point(
        17, 8, True)
    icons[3638] = point(5, 17) + arrow(6.5, 15.5, 16, 8, True) + point(18, 6, True)
    icons[3530] = line(2, 14, 22, 14) + "".join(point(x, 14) for x in (4, 10, 15)) + point(20, 14, True)
    icons[3570] = line(2, 14, 22, 14) + "".join(point(x, 14) for x in (3, 8, 13, 21)) + point(6, 14, True) + point(
        17, 14, True)
    icons[3712] = point(3, 19) + point(12, 6) + point(21, 19) + seg(3, 19, 21, 19) + seg(12, 6, 12, 19, dash=True) + point(
        12, 19, True)
    icons[3518] = line(2, 12, 22, 12) + "".join(point(x, 12) for x in (4, 9, 14, 20)) + text(12, 22, "λ", True, size=8)
    icons[3542] = point(4, 19) + arrow(4, 19, 10, 8) + arrow(4, 19, 18, 16) + arrow(4, 19, 22, 5, True)
    icons[3543] = seg(4, 20, 21, 20) + seg(4, 20, 4, 3) + point(9, 15) + point(14, 13) + point(17, 6, True) + text(
        18, 16, "z", italic=True, size=8)
    icons[3544] = point(4, 19) + arrow(4, 19, 10, 10) + arrow(4, 19, 16, 19) + arrow(4, 19, 19, 7, True) + text(
        20, 22, "+", True, size=7)
    icons[3545] = arc(12, 22, 14, 40, 140) + point(*polar(12, 22, 14, 70), made=True) + number_box("x")
    icons[3567] = circle(15, 13, 6) + point(3, 6) + seg(3, 6, 10.5, 9.2, True) + text(5, 20, "min", size=6)
    icons[3568] = arc(12, 28, 18, 50, 130) + point(12, 10, True) + text(12, 21, "max", size=6)
    icons[3540] = "".join(point(x, y) for x, y in ((4, 16), (9, 9), (14, 13), (19, 6))) + point(19, 6, True, 2.6) + text(
        11, 22, "max", True, size=6)
    # --- Segments.
    icons[3552] = seg(3, 19, 15, 14) + point(3, 19) + point(15, 14) + point(8, 8) + seg(8, 8, 20, 3, True)
    icons[3558] = circle(7, 14, 4) + circle(17, 12, 5) + seg(6.3, 10, 16.3, 7, True) + point(6.3, 10) + point(16.3, 7)
    # --- Lines.
    icons[3578] = circle(7, 14, 4) + circle(17, 12, 5) + line(6.3, 10, 16.3, 7, True)
    tp = polar(12, 14, 6, 60)
    icons[3576] = circle(12, 14, 6) + point(*tp) + line(tp[0], tp[1], tp[0] + 0.87, tp[1] + 0.5, True) + text(
        4, 6, "∞", size=7)
    icons[3577] = circle(15, 13, 5) + point(3, 13) + line(3, 13, 12.5, 8.7, True)
    icons[3580] = line(3, 6, 21, 18) + line(3, 18, 21, 6) + point(12, 20) + line(4, 21, 20, 21, True)
    f = foot((12, 5), (3, 19), (21, 13))
    icons[3572] = line(3, 19, 21, 13) + point(12, 5) + line(12, 5, *f, True) + right_angle(*f, 3, -1, -1, -3, True, 2.5)
    icons[3573] = line(3, 18, 21, 12) + point(12, 15) + line(12, 15, 10, 9, True) + right_angle(12, 15, 3, -1, -1, -3,
                                                                                               True, 2.5)
    icons[3582] = line(3, 19, 21, 13) + point(12, 5) + ray(*f, 12, 5, True) + right_angle(*f, 3, -1, -1, -3, True, 2.5)
    icons[3583] = line(3, 18, 21, 12) + point(12, 15) + ray(12, 15, 10, 9, True) + right_angle(12, 15, 3, -1, -1, -3,
                                                                                              True, 2.5)
    icons[3584] = line(3, 19, 21, 12) + point(6, 8) + ray(6, 8, 24, 1, True)
    # --- Angles.
    icons[3514] = seg(4, 19, 21, 19) + seg(4, 19, 16, 6) + arc(4, 19, 9, 0, 48, True) + seg(4, 19, 12, 3, dash=True)
    icons[3707] = line(3, 18, 21, 8) + line(3, 6, 21, 20) + arc(12, 13, 5, -38, 29, True)
    # --- Triangles.
    q = (10, 14)
    icons[3637] = tri() + point(*q) + "".join(seg(v[0], v[1], *intersect(v, q, s1, s2), dash=True) for v, s1, s2 in
                                              ((a, b, c), (b, a, c), (c, a, b))) + "".join(
        point(*intersect(v, q, s1, s2), made=True) for v, s1, s2 in ((a, b, c), (b, a, c), (c, a, b)))
    icons[3634] = tri() + point(*q) + line(2, 8, 22, 12, True)
    icons[3636] = tri() + line(2, 9, 22, 4) + point(15, 14, True)
    # --- Quadrilaterals.
    q4 = ((5, 18), (19, 19), (17, 7), (7, 8))
    icons[3654] = poly(q4) + circle(12, 13, 8.5, True, dash=True) + vertices(q4[:3]) + point(*q4[3], made=True)
    icons[3655] = poly(q4) + seg(5, 18, 17, 7, dash=True) + seg(19, 19, 7, 8, dash=True) + vertices(q4[:3]) + point(
        *q4[3], made=True)
    icons[3559] = line(2, 20, 22, 12) + line(2, 6, 22, 20) + line(6, 22, 12, 2) + line(16, 22, 20, 2) + point(
        12, 16, True)
    # --- Polygons.
    icons[3675] = ellipse(12, 12, 10, 6) + poly([(12 + 10 * math.cos(math.radians(k)), 12 - 6 * math.sin(math.radians(k)))
                                                 for k in (90, 162, 234, 306, 18)], True)
    icons[3614] = "".join(point(x, y) for x, y in ((4, 15), (9, 5), (18, 7), (20, 17), (10, 20))) + poly(
        [(4, 15), (9, 5), (18, 7), (20, 17), (10, 20)], True, dash=True)
    hexa = [polar(12, 12, 9, 30 + 60 * k) for k in range(6)]
    icons[3708] = poly(hexa) + seg(*hexa[0], *hexa[3], True) + seg(*hexa[1], *hexa[4], True)
    icons[3896] = poly(hexa) + seg(*hexa[1], *hexa[4], True, dash=True)
    icons[3897] = poly([(2, 18), (11, 18), (11, 6), (5, 8)]) + poly([(11, 18), (21, 17), (18, 5), (11, 6)], True)
    # --- Circles.
    icons[3894] = poly([(3, 20), (9, 20), (6, 14)]) + poly([(14, 11), (20, 11), (17, 5)], True) + seg(
        6, 14, 17, 5, dash=True)
    icons[3704] = line(3, 8, 21, 8) + point(12, 8) + circle(12, 14, 6, True) + point(16, 18)
    icons[3611] = circle(7, 14, 3) + circle(15, 13, 5) + seg(2, 14.5, 22, 12.2, dash=True) + point(11, 13.7, True)
    icons[3705] = circle(12, 12, 8) + seg(12, 12, 20, 12, True) + seg(12, 12, 8, 5.1, True) + seg(12, 12, 8, 18.9, True)
    # --- Arcs.
    icons[3729] = line(2, 20, 22, 20) + arc(12, 26, 12, 40, 140, True) + arc(12, 30, 14, 55, 125)
    icons[3730] = line(2, 20, 22, 20) + arc(12, 20, 8, 0, 180, True) + seg(12, 20, 12, 12, dash=True)
    icons[3711] = arc(12, 16, 9, 20, 160, True) + number_box("l")
    # --- Conics.
    icons[3783] = ellipse(12, 12, 10, 6) + point(4, 12) + point(20, 12) + seg(2, 20, 22, 20)
    icons[3763] = path("M3 3 Q12 34 21 3", True) + "".join(point(x, y) for x, y in ((5, 8), (9, 15), (15, 15), (19, 8)))
    icons[3812] = ellipse(12, 13, 9, 5, -20, True) + text(12, 7, "abc", size=6, italic=True)
    hyp = path("M3 3 Q10 12 3 21", True) + path("M21 3 Q14 12 21 21", True)
    icons[3741] = hyp + seg(2, 12, 22, 12, dash=True) + seg(12, 3, 12, 21, dash=True)
    icons[3742] = hyp + point(7, 12) + point(17, 12) + point(4, 5)
    icons[3744] = hyp + point(7, 12) + point(17, 12) + seg(3, 22, 13, 22)
    icons[3816] = ellipse(12, 12, 10, 4) + ellipse(12, 12, 7, 7, 0, True) + ellipse(12, 12, 4, 10)
    icons[3817] = line(3, 6, 21, 6) + line(3, 18, 21, 18) + ellipse(12, 12, 9, 6, 0, True) + point(12, 6)
    icons[3818] = (line(4, 3, 4, 21) + line(20, 3, 20, 21) + line(2, 5, 22, 5) + line(2, 19, 22, 19) +
                   ellipse(12, 12, 8, 7, 0, True))
    icons[3819] = line(3, 4, 21, 20, True) + line(3, 20, 21, 4, True) + point(12, 12)
    icons[3823] = ellipse(12, 12, 10, 6) + ellipse(12, 12, 6, 3.5, 0, True) + ellipse(12, 12, 2, 1.2)
    icons[3806] = ellipse(12, 12, 10, 5, -25) + line(3, 16.2, 21, 7.8, True) + line(9.9, 7.5, 14.1, 16.5, True)
    icons[3807] = ellipse(10, 12, 7, 5) + point(5.1, 12) + seg(21, 3, 21, 21, True)
    icons[3809] = ellipse(12, 12, 10, 6) + seg(4.5, 16, 19.5, 8, True) + seg(7, 7, 17, 17, True)
    icons[3747] = hyp + line(3, 3, 21, 21, True) + line(3, 21, 21, 3, True)
    icons[3804] = ellipse(12, 12, 10, 6) + "".join(
        point(12 + 10 * math.cos(math.radians(k)), 12 - 6 * math.sin(math.radians(k)), True, 1.3) for k in range(0, 360, 45))
    icons[3537] = ellipse(12, 13, 8, 5) + point(12, 3) + line(2, 10.6, 22, 10.6, True)
    icons[3589] = ellipse(12, 12, 9, 5) + point(3, 12) + arrow(3, 12, 9, 4, True)
    icons[3810] = ellipse(12, 12, 9, 5) + ellipse(12, 12, 5, 9, 0, True, dash=True)
    icons[3811] = ellipse(14, 13, 7, 4) + point(2, 4) + seg(2, 4, 11.8, 9.4, True)
    icons[3822] = path("M2 20 Q12 0 22 20") + circle(12, 14.5, 4.5, True)
    icons[3813] = poly([(12, 3), (20, 8), (19, 18), (5, 18), (4, 8)], closed=False) + line(2, 21, 22, 13, True)
    icons[3825] = ellipse(12, 14, 9, 5) + text(12, 9, "[M]", True, size=7)
    # --- Transformations.
    icons[3909] = tri() + point(11, 13) + point(13, 10, True) + seg(a[0], a[1], 11, 13, dash=True) + seg(
        a[0], a[1], 13, 10, True, dash=True)
    icons[3910] = tri() + point(11, 14) + point(13, 16, True) + tick(a[0], a[1], b[0], b[1], 0.35) + tick(
        a[0], a[1], b[0], b[1], 0.65, True)
    icons[3914] = tri() + point(10, 13) + point(14, 11, True) + text(19, 8, "*", True, size=9)
    icons[3912] = ellipse(7, 12, 5, 3) + ellipse(17, 12, 3, 6, 0, True) + arrow(9, 6, 15, 6, True)
    icons[3913] = ellipse(6, 14, 4, 3) + ellipse(18, 10, 4, 5, 0, True) + arrow(8, 7, 14, 4, True)
    icons[3915] = point(12, 3) + line(2, 14, 22, 14) + line(2, 21, 22, 21, True) + seg(12, 3, 5, 21, dash=True) + seg(
        12, 3, 19, 21, dash=True)
    icons[3916] = line(3, 20, 21, 4) + point(6, 8) + point(16, 18, True) + seg(6, 8, 16, 18, dash=True)
    icons[3643] = tri() + tri(True, pts=((8, 13), (18, 13), (11, 3))) + arrow(14, 20, 18, 15, True)
    icons[3525] = line(12, 2, 12, 22, dash=True) + point(6, 12) + point(18, 12, True)
    # The image of a picked object under the current transformation: a triangle mirrored in a dashed line.
    icons[5643] = tri(pts=((2, 19), (10, 19), (4, 8))) + line(12, 2, 12, 22, dash=True) + tri(
        True, pts=((22, 19), (14, 19), (20, 8)))
    icons[3526] = point(12, 12) + point(5, 17) + point(19, 7, True) + seg(5, 17, 19, 7, dash=True)
    icons[3527] = point(12, 14) + point(20, 14) + point(*polar(12, 14, 8, 70), made=True) + arc(12, 14, 8, 5, 65, dash=True)
    icons[3528] = point(4, 18) + point(10, 14) + point(19, 8, True) + seg(4, 18, 19, 8, dash=True)
    icons[3529] = circle(12, 12, 7) + point(12, 12) + point(15, 12) + point(21, 12, True) + seg(12, 12, 21, 12, dash=True)
    icons[3701] = circle(9, 12, 6) + circle(15, 12, 6, True)
    icons[3650] = point(12, 12) + "".join(point(*polar(12, 12, 8, 90 + 72 * k), made=k > 0) for k in range(5))
    # --- Texts and lists.
    icons[3706] = point(4, 16) + point(20, 16) + seg(4, 16, 20, 16, dash=True) + text(12, 11, "d", True, size=9,
                                                                                      italic=True)
    icons[3878] = line(3, 21, 21, 6) + seg(8, 16.8, 15, 16.8, dash=True) + seg(15, 16.8, 15, 11, dash=True) + text(
        7, 8, "m", True, size=9, italic=True)
    icons[3515] = seg(3, 18, 21, 18) + "".join(seg(x, 15, x, 18) for x in (3, 9, 15, 21)) + seg(3, 12, 14, 12, True)
    icons[3517] = text(12, 16, "Ab", True, size=11) + arc(12, 12, 10, 20, 80, dash=True)
    icons[3504] = poly([(3, 5), (21, 5), (21, 19), (3, 19)], True) + text_lines(6, 18, (10, 15))
    icons[3566] = poly([(3, 5), (21, 5), (21, 19), (3, 19)]) + text(12, 15, "T", True, size=10)
    icons[3649] = text_lines(4, 20, (6, 11, 16), True) + seg(4, 3, 4, 21)
    icons[3512] = poly([(3, 18), (12, 18), (7, 9)]) + number_box("#")
    icons[3513] = circle(7, 14, 5) + number_box("#")
    icons[3709] = seg(3, 12, 21, 12) + seg(3, 9, 3, 15, True) + seg(21, 9, 21, 15, True) + text(12, 9, "..", size=7)
    icons[3710] = seg(3, 12, 21, 12) + seg(3, 9, 3, 15, True) + seg(21, 9, 21, 15, True) + text(12, 21, "1.5", size=6)
    icons[3586] = poly([(2, 4), (11, 4), (11, 11), (2, 11)]) + poly([(13, 13), (22, 13), (22, 20), (13, 20)], True) + arrow(
        11, 11, 15, 15, True)
    # --- Pictures of a rectangle of the sheet.
    frame = poly([(3, 5), (21, 5), (21, 19), (3, 19)], dash=True)
    icons[3871] = frame + text(12, 15, "BMP", True, size=6)
    icons[3872] = frame + text(12, 15, "EMF", True, size=6)
    icons[3875] = frame + text(12, 15, "EPS", True, size=6)
    icons[3877] = frame + seg(12, 5, 12, 19, True) + seg(3, 12, 21, 12, True)
    # --- Loci, functions, regions.
    icons[3857] = path("M3 14 C7 4 12 22 21 10", True) + seg(3, 20, 21, 20) + seg(7, 17, 7, 23) + seg(17, 17, 17, 23)
    icons[3846] = path("M3 8 C8 22 16 2 21 16", True) + line(2, 12, 22, 12) + point(12, 12)
    icons[3847] = path("M3 8 C8 22 16 2 21 16", True) + point(8, 13.3)
    icons[3588] = "".join(circle(12, 12, r, r == 8) for r in (3, 5.5, 8))
    icons[3549] = path("M3 19 C8 19 14 4 21 4", True) + text(7, 9, "f", size=9, italic=True)
    icons[3563] = path("M3 19 C8 19 14 4 21 4") + path("M3 15 C8 15 14 0 21 0", True, dash=True)
    icons[3564] = path("M3 19 C8 19 14 4 18 4") + point(18, 4, True)
    icons[3565] = path("M3 18 C8 4 14 22 21 8") + seg(3, 12, 21, 12, True, dash=True)
    icons[3641] = path("M3 19 C8 19 14 4 21 4") + line(9, 17.5, 15, 9, True)
    icons[3642] = path("M3 19 C8 19 14 4 21 4") + text(17, 19, "f''", True, size=8, italic=True)
    icons[3600] = "".join(arrow(x, y, x + 3, y - 3, True) for x in (4, 12) for y in (10, 19))
    icons[3608] = "".join(arrow(x, y, x + 3, y - 2, k % 2 == 0) for k, (x, y) in enumerate(((3, 19), (9, 15), (15, 10))))
    icons[3609] = path("M3 19 Q10 2 21 12", True) + text(8, 22, "2", size=7)
    icons[3610] = path("M3 12 Q8 2 12 12 T21 12", True) + text(19, 22, "y''", size=7, italic=True)
    icons[3550] = path("M3 16 C8 4 14 8 21 6") + poly([(6, 20), (6, 9.5), (17, 6.6), (17, 20)], True, fill=True)
    icons[3561] = seg(3, 20, 21, 20) + "".join(poly([(x, 20), (x, 20 - h), (x + 4, 20 - h), (x + 4, 20)], True,
                                                    fill=True) for x, h in ((3, 6), (7, 10), (11, 13), (15, 9)))
    # --- Files: the drawing described, its program, the compiled objects.
    icons[5570] = page() + text_lines(8, 16, (9, 13, 17), True)
    icons[5596] = page() + text(12, 17, "{}", True, size=9)
    icons[3900] = folder() + text(15, 18, "ƒ", True, size=9)
    # --- Menu commands.
    icons[3434] = poly([(2, 4), (22, 4), (22, 20), (2, 20)]) + text(8, 14, ">_", True, size=8)
    icons[3436] = circle(9, 9, 5) + seg(12.5, 12.5, 18, 18) + arrow(13, 21, 21, 21, True)
    icons[3784] = poly([(3, 4), (21, 4), (21, 20), (3, 20)]) + text(12, 16, "M", True, size=11)
    icons[3510] = text_lines(9, 21, (6, 12, 18)) + "".join(point(4, y, True, 1.4) for y in (6, 12, 18))
    icons[4524] = point(6, 12, r=2.6) + circle(17, 12, 3.5, True) + seg(15, 10, 19, 14, True) + seg(19, 10, 15, 14, True)
    icons[4931] = circle(12, 12, 7) + point(12, 12, True, 3.5)
    icons[4932] = circle(12, 12, 7) + poly([(9, 9), (15, 9), (15, 15), (9, 15)], True, fill=True)
    icons[4933] = circle(12, 12, 7) + poly([(10, 8), (16, 12), (10, 16)], True, fill=True)
    icons[5305] = poly([(4, 4), (20, 4), (20, 20), (4, 20)]) + seg(4, 20, 20, 4, True)
    icons[4000] = circle(12, 12, 6, dash=True) + point(12, 12, True)
    icons[57608] = page() + arrow(14, 20, 20, 14, True)
    # The aliases of the quick tools show the tools they stand for.
    for alias, tool in ((5367, 3553), (5368, 3552), (5369, 3606), (5360, 3531), (5442, 3522), (5361, 3591),
                        (5364, 3920)):
        if tool in icons:
            icons[alias] = icons[tool]
    # The program document's entries.
    icons[5590] = text_lines(10, 21, (6, 12, 18)) + point(4, 12, True)
    icons[5562] = text(12, 18, "F", size=15) + seg(16, 6, 21, 6, True)
    icons[5561] = text(12, 18, "B", True, size=15)
    icons[5592] = page() + point(12, 14, True)
    icons[5594] = folder() + point(15, 15, True)


def write(icons):
    os.makedirs(FOLDER, exist_ok=True)
    for name in os.listdir(FOLDER):
        if name.endswith(".svg"):
            os.remove(os.path.join(FOLDER, name))
    for command, body in sorted(icons.items()):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">%s</svg>\n' % body)
        with open(os.path.join(FOLDER, "%d.svg" % command), "w", encoding="utf-8") as out:
            out.write(svg)


if __name__ == "__main__":
    icons = build_icons()
    more_tools(icons)
    write(icons)

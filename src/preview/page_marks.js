// Where a label's text stands on the map, and which labels a surveyor should
// look at before they go into the map: one over another, one across a
// segment other than its own, one across its own. Found once, through a
// table of square cells: a label is tested only against those in the cells
// its box covers or its segment passes, never against all.

// The marks of a label, a bit each.
var OVER_LABEL = 1, OVER_SEGMENT = 2, OVER_OWN = 4;
// The model of a label's text on the map, the same on every machine: as
// high as its height from its baseline up, each character 0.6 of it wide,
// centred on its insertion point and turned by its angle.
var CHARACTER_WIDTH = 0.6;
// A label whose insertion point lies farther than this from every other
// one (in the units of the coordinates) is far from the rest.
var FAR = 10000;
// Of a segment more than this many cells long (a thousand kilometres at
// the usual heights), only this many cells at each of its ends are
// looked at.
var LONGEST_WALK = 65536, ENDS_WALKED = 4096;

// Each label's box in the drawing's units: the direction its text reads
// along (cos, sin; turned clockwise, as the drawing's Y runs down), half
// its length, and the extent of its four corners.
function placeBoxes(L, height) {
  var n = L.count;
  L.cos = new Float64Array(n);
  L.sin = new Float64Array(n);
  L.half = new Float64Array(n);
  L.left = new Float64Array(n);
  L.right = new Float64Array(n);
  L.top = new Float64Array(n);
  L.bottom = new Float64Array(n);
  for (var i = 0; i < n; ++i) {
    var t = L.angle[i] * Math.PI / 180, c = Math.cos(t), s = Math.sin(t);
    var half = (L.chars[i] + 2) * CHARACTER_WIDTH * height / 2;
    L.cos[i] = c;
    L.sin[i] = s;
    L.half[i] = half;
    // The corners: the baseline's ends, and those ends moved up by the
    // height (up is (sin, -cos)).
    var ax = half * Math.abs(c), ay = half * Math.abs(s);
    var ux = height * s, uy = -height * c;
    L.left[i] = L.px[i] - ax + Math.min(ux, 0);
    L.right[i] = L.px[i] + ax + Math.max(ux, 0);
    L.top[i] = L.py[i] - ay + Math.min(uy, 0);
    L.bottom[i] = L.py[i] + ay + Math.max(uy, 0);
  }
}

// The four corners of label i's box, from its baseline's left end around.
function boxCorners(L, i, height) {
  var c = L.cos[i], s = L.sin[i], h = L.half[i], x = L.px[i], y = L.py[i];
  var ux = height * s, uy = -height * c;
  return [x - h * c, y - h * s, x + h * c, y + h * s,
          x + h * c + ux, y + h * s + uy, x - h * c + ux, y - h * s + uy];
}

// A table of square cells `size` across, each with the labels put into
// it: open addressing on the cell's two whole coordinates, each cell's
// labels chained through `next`. Made for at most `entries` entries (and
// so cells: at most three quarters of its slots are taken).
function cellTable(size, entries) {
  var capacity = 16;
  while (capacity * 3 < entries * 4) capacity *= 2;
  return {
    size: size, mask: capacity - 1, ki: new Int32Array(capacity),
    kj: new Int32Array(capacity), head: new Int32Array(capacity).fill(-1),
    used: new Int32Array(Math.max(entries, 1)), usedCount: 0,
    next: new Int32Array(Math.max(entries, 1)), who: new Int32Array(Math.max(entries, 1)),
    count: 0
  };
}
// The whole coordinate of the cell that v lies in (far beyond the run,
// the last one: cells there hold more than they would, which costs time,
// never a mark).
function cellOf(v, size) {
  var c = Math.floor(v / size);
  return c > 1073741823 ? 1073741823 : c < -1073741823 ? -1073741823 : c;
}
function slotHash(t, i, j) {
  var h = Math.imul(i, 0x9e3779b1) ^ Math.imul(j + 0x7f4a7c15, 0x85ebca6b);
  h ^= h >>> 15;
  return Math.imul(h, 0x2c1b3c6d) & t.mask;
}
// The slot of cell (i, j), -1 where nothing is in it.
function slotOf(t, i, j) {
  for (var h = slotHash(t, i, j); t.head[h] !== -1; h = (h + 1) & t.mask)
    if (t.ki[h] === i && t.kj[h] === j) return h;
  return -1;
}
function addToCell(t, i, j, who) {
  var h = slotHash(t, i, j);
  while (t.head[h] !== -1 && !(t.ki[h] === i && t.kj[h] === j)) h = (h + 1) & t.mask;
  if (t.head[h] === -1) {
    t.ki[h] = i;
    t.kj[h] = j;
    t.used[t.usedCount++] = h;
  }
  var e = t.count++;
  t.who[e] = who;
  t.next[e] = t.head[h];
  t.head[h] = e;
}

// The table of the labels' boxes: cells about as large as most boxes, each
// box in every cell its extent covers.
function boxTable(L, height) {
  var n = L.count, sample = [];
  for (var i = 0; i < n; i += Math.max(1, Math.floor(n / 4096)))
    sample.push(Math.max(L.right[i] - L.left[i], L.bottom[i] - L.top[i]));
  sample.sort(function (a, b) { return a - b; });
  var size = Math.max(sample.length ? sample[Math.floor(sample.length * 0.9)] : 0, height, 1e-3);
  var entries = 0;
  for (i = 0; i < n; ++i) {
    entries += (cellOf(L.right[i], size) - cellOf(L.left[i], size) + 1) *
        (cellOf(L.bottom[i], size) - cellOf(L.top[i], size) + 1);
  }
  var t = cellTable(size, entries);
  for (i = 0; i < n; ++i) {
    var i0 = cellOf(L.left[i], size), i1 = cellOf(L.right[i], size);
    var j0 = cellOf(L.top[i], size), j1 = cellOf(L.bottom[i], size);
    for (var ci = i0; ci <= i1; ++ci)
      for (var cj = j0; cj <= j1; ++cj) addToCell(t, ci, cj, i);
  }
  return t;
}

// How far the box of label i reaches from its centre along the unit
// direction (x, y).
function reach(L, i, hh, x, y) {
  var c = L.cos[i], s = L.sin[i];
  return L.half[i] * Math.abs(c * x + s * y) + hh * Math.abs(s * x - c * y);
}
// Whether the gap `d` between two shapes that reach r along an axis
// parts them there (touching parts them; so does an overlap within the
// rounding of the numbers).
function parted(d, r) {
  return Math.abs(d) >= r - 1e-9 * (1 + r + Math.abs(d));
}
// Whether the boxes of labels a and b overlap: no axis of either box's
// sides parts them.
function boxesOverlap(L, a, b, height) {
  var hh = height / 2;
  var dx = (L.px[b] + hh * L.sin[b]) - (L.px[a] + hh * L.sin[a]);
  var dy = (L.py[b] - hh * L.cos[b]) - (L.py[a] - hh * L.cos[a]);
  var axes = [L.cos[a], L.sin[a], L.sin[a], -L.cos[a], L.cos[b], L.sin[b], L.sin[b], -L.cos[b]];
  for (var k = 0; k < 8; k += 2) {
    var x = axes[k], y = axes[k + 1];
    if (parted(dx * x + dy * y, reach(L, a, hh, x, y) + reach(L, b, hh, x, y))) return false;
  }
  return true;
}
// Whether label i's box and the segment from (x0, y0) to (x1, y1) cross:
// neither the box's sides nor the segment's own line part them.
function boxCrosses(L, i, x0, y0, x1, y1, height) {
  var hh = height / 2, c = L.cos[i], s = L.sin[i];
  var mx = (x0 + x1) / 2 - (L.px[i] + hh * s), my = (y0 + y1) / 2 - (L.py[i] - hh * c);
  var dx = x1 - x0, dy = y1 - y0;
  if (parted(mx * c + my * s, L.half[i] + Math.abs(dx * c + dy * s) / 2)) return false;
  if (parted(mx * s - my * c, hh + Math.abs(dx * s - dy * c) / 2)) return false;
  var length = Math.hypot(dx, dy);
  if (length === 0) return true;
  var nx = -dy / length, ny = dx / length;
  return !parted(mx * nx + my * ny, reach(L, i, hh, nx, ny));
}

// Marks each label whose box overlaps another label's box, or crosses a
// segment other than its own, and each one that lies across its own.
function findMarks(L, t, height) {
  var n = L.count, marks = new Uint8Array(n);
  if (height === 0) return marks;  // labels that take no room
  var size = t.size, chain = new Int32Array(64);
  // Pairs of boxes in a cell: each pair is tested in one cell only, the
  // one where the common part of their extents starts.
  for (var u = 0; u < t.usedCount; ++u) {
    var h = t.head[t.used[u]], k = 0;
    for (var e = h; e !== -1; e = t.next[e]) {
      if (k === chain.length) {
        var longer = new Int32Array(k * 2);
        longer.set(chain);
        chain = longer;
      }
      chain[k++] = t.who[e];
    }
    var ci = t.ki[t.used[u]], cj = t.kj[t.used[u]];
    for (var a = 0; a < k; ++a) {
      var A = chain[a];
      for (var b = a + 1; b < k; ++b) {
        var B = chain[b];
        if (marks[A] & marks[B] & OVER_LABEL) continue;
        var left = Math.max(L.left[A], L.left[B]), top = Math.max(L.top[A], L.top[B]);
        if (left > Math.min(L.right[A], L.right[B]) || top > Math.min(L.bottom[A], L.bottom[B]))
          continue;
        if (cellOf(left, size) !== ci || cellOf(top, size) !== cj) continue;
        if (boxesOverlap(L, A, B, height)) {
          marks[A] |= OVER_LABEL;
          marks[B] |= OVER_LABEL;
        }
      }
    }
  }
  // Each segment against the boxes in the cells it passes, a cell's length
  // at a time.
  var seen = new Int32Array(n).fill(-1);
  for (var i = 0; i < n; ++i) {
    var x0 = L.s0x[i], y0 = L.s0y[i], x1 = L.s1x[i], y1 = L.s1y[i];
    if (boxCrosses(L, i, x0, y0, x1, y1, height)) marks[i] |= OVER_OWN;
    var sl = Math.min(x0, x1), sr = Math.max(x0, x1), st = Math.min(y0, y1), sb = Math.max(y0, y1);
    var steps = Math.max(1, Math.ceil(Math.max(sr - sl, sb - st) / size));
    for (var p = 0; p < steps; ++p) {
      if (steps > LONGEST_WALK && p === ENDS_WALKED) p = steps - ENDS_WALKED;
      var ax = x0 + (x1 - x0) * p / steps, ay = y0 + (y1 - y0) * p / steps;
      var bx = x0 + (x1 - x0) * (p + 1) / steps, by = y0 + (y1 - y0) * (p + 1) / steps;
      var i0 = cellOf(Math.min(ax, bx), size), i1 = cellOf(Math.max(ax, bx), size);
      var j0 = cellOf(Math.min(ay, by), size), j1 = cellOf(Math.max(ay, by), size);
      for (var qi = i0; qi <= i1; ++qi) {
        for (var qj = j0; qj <= j1; ++qj) {
          var slot = slotOf(t, qi, qj);
          if (slot === -1) continue;
          for (var f = t.head[slot]; f !== -1; f = t.next[f]) {
            var m = t.who[f];
            if (m === i || seen[m] === i) continue;
            seen[m] = i;
            if (marks[m] & OVER_SEGMENT) continue;
            if (L.right[m] < sl || sr < L.left[m] || L.bottom[m] < st || sb < L.top[m]) continue;
            if (boxCrosses(L, m, x0, y0, x1, y1, height)) marks[m] |= OVER_SEGMENT;
          }
        }
      }
    }
  }
  return marks;
}

// The labels whose insertion point lies farther than FAR from every
// other one's. Two points in one cell FAR / sqrt 2 across are within FAR
// of each other; a label alone in its cell is measured against those in
// the cells around.
function findFar(L) {
  var n = L.count, far = new Uint8Array(n);
  if (n < 2) return far;
  var size = FAR / Math.SQRT2, t = cellTable(size, n);
  for (var i = 0; i < n; ++i) addToCell(t, cellOf(L.px[i], size), cellOf(L.py[i], size), i);
  for (i = 0; i < n; ++i) {
    var ci = cellOf(L.px[i], size), cj = cellOf(L.py[i], size);
    var own = t.head[slotOf(t, ci, cj)];
    if (t.next[own] !== -1 || t.who[own] !== i) continue;  // not alone
    var near = false;
    for (var di = -2; di <= 2 && !near; ++di) {
      for (var dj = -2; dj <= 2 && !near; ++dj) {
        var slot = (di || dj) ? slotOf(t, ci + di, cj + dj) : -1;
        for (var e = slot === -1 ? -1 : t.head[slot]; e !== -1; e = t.next[e]) {
          var m = t.who[e];
          if (Math.hypot(L.px[m] - L.px[i], L.py[m] - L.py[i]) <= FAR) {
            near = true;
            break;
          }
        }
      }
    }
    if (!near) far[i] = 1;
  }
  return far;
}

// The labels whose boxes reach into the extent from (left, top) to
// (right, bottom), each once; null where more than `most` do.
function labelsIn(t, left, top, right, bottom, most, seen, stamp) {
  var size = t.size, found = [];
  var i0 = cellOf(left, size), i1 = cellOf(right, size);
  var j0 = cellOf(top, size), j1 = cellOf(bottom, size);
  var take = function (slot) {
    for (var e = t.head[slot]; e !== -1; e = t.next[e]) {
      var m = t.who[e];
      if (seen[m] === stamp) continue;
      seen[m] = stamp;
      found.push(m);
    }
    return found.length <= most;
  };
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > t.usedCount) {
    // (More cells in view than the run has: look at the run's own.)
    for (var u = 0; u < t.usedCount; ++u) {
      var h = t.used[u];
      if (t.ki[h] >= i0 && t.ki[h] <= i1 && t.kj[h] >= j0 && t.kj[h] <= j1 && !take(h))
        return null;
    }
    return found;
  }
  for (var i = i0; i <= i1; ++i) {
    for (var j = j0; j <= j1; ++j) {
      var slot = slotOf(t, i, j);
      if (slot !== -1 && !take(slot)) return null;
    }
  }
  return found;
}

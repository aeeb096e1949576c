"""Wrapping value noise and fractal sums of it, vectorised with NumPy.

Every lattice wraps, so a field sampled over a whole number of lattice
periods tiles; the fire scrolls through such fields to loop without a jump.
"""

import numpy as np


def _fade(t):
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0)


def value_noise(grid, x, y):
    """Sample a wrapping lattice of values at lattice coordinates x, y.

    x and y broadcast against each other (for example a row and a column).
    """
    height, width = grid.shape
    x0 = np.floor(x)
    y0 = np.floor(y)
    fx = _fade(x - x0)
    fy = _fade(y - y0)
    xi = x0.astype(np.int64) % width
    yi = y0.astype(np.int64) % height
    xj = (xi + 1) % width
    yj = (yi + 1) % height
    top = grid[yi, xi] + (grid[yi, xj] - grid[yi, xi]) * fx
    bottom = grid[yj, xi] + (grid[yj, xj] - grid[yj, xi]) * fx
    return top + (bottom - top) * fy


class Fractal:
    """A sum of octaves, each on its own lattice of twice the resolution.

    Coordinates are in units of the base lattice, whose size (cells_y,
    cells_x) is the period of the whole sum.
    """

    def __init__(self, rng, cells_y, cells_x, octaves, gain=0.5):
        self.grids = [rng.random((cells_y << k, cells_x << k))
                      for k in range(octaves)]
        self.gain = gain

    def __call__(self, x, y):
        total = 0.0
        amplitude = 1.0
        norm = 0.0
        for k, grid in enumerate(self.grids):
            scale = float(1 << k)
            total = total + amplitude * value_noise(grid, x * scale,
                                                    y * scale)
            norm += amplitude
            amplitude *= self.gain
        return total / norm


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)

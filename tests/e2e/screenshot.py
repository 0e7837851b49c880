"""Window screenshots read from xwd's output, so no image library is needed."""
import struct
import subprocess

_HEADER = struct.Struct(">25I")
_COLOR_ENTRY_SIZE = 12
_ZPIXMAP = 2
_LSB_FIRST = 0


def _shift(mask):
    return (mask & -mask).bit_length() - 1


class Image:
    """Pixels of one window as (red, green, blue), x to the right and y downwards."""

    def __init__(self, xwd):
        h = _HEADER.unpack_from(xwd)
        (header_size, _, pixmap_format, _, self.width, self.height, _, byte_order,
         _, _, _, bits_per_pixel, self._stride, _, *masks) = h[:17]
        ncolors = h[19]
        if pixmap_format != _ZPIXMAP or bits_per_pixel not in (24, 32):
            raise ValueError("unsupported xwd image: format %d, %d bits per pixel"
                             % (pixmap_format, bits_per_pixel))
        self._order = "little" if byte_order == _LSB_FIRST else "big"
        self._bytes = bits_per_pixel // 8
        self._masks = [(m, _shift(m)) for m in masks]
        start = header_size + ncolors * _COLOR_ENTRY_SIZE
        self._data = xwd[start:start + self._stride * self.height]

    def __eq__(self, other):
        if not isinstance(other, Image):
            return NotImplemented
        return (self.width, self.height, self._data) == (other.width, other.height, other._data)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel (%d, %d) outside %dx%d" % (x, y, self.width, self.height))
        at = y * self._stride + x * self._bytes
        value = int.from_bytes(self._data[at:at + self._bytes], self._order)
        return tuple((value & m) >> s for m, s in self._masks)

    def save_ppm(self, path):
        rows = (bytes(c for x in range(self.width) for c in self.pixel(x, y))
                for y in range(self.height))
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.writelines(rows)


def capture(display, window):
    xwd = subprocess.run(["xwd", "-silent", "-nobdrs", "-display", display, "-id", str(window)],
                         check=True, capture_output=True).stdout
    return Image(xwd)

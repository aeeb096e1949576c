"""An animated GIF container written by hand.

Pillow compresses each frame; the container (one local palette per frame,
frame delays, endless looping, no transparent colour, every frame whole) is
put together here, so no encoder optimisation can merge, crop or make
frames transparent.
"""

import io
import struct

from PIL import Image


def _blocks(data, offset):
    """Offset just past a chain of data sub-blocks."""
    while data[offset]:
        offset += data[offset] + 1
    return offset + 1


def _encoded_frame(indexed):
    """Palette bits, palette bytes and LZW image data of one P-mode frame."""
    out = io.BytesIO()
    indexed.save(out, format="GIF", optimize=False, interlace=False)
    data = out.getvalue()
    flags = data[10]
    if not flags & 0x80:
        raise ValueError("Pillow wrote no colour table")
    bits = flags & 0x07
    palette = data[13:13 + 3 * (2 << bits)]
    offset = 13 + len(palette)
    while data[offset] == 0x21:
        offset = _blocks(data, offset + 2)
    if data[offset] != 0x2C or data[offset + 9] & 0xC0:
        raise ValueError("unexpected GIF layout from Pillow")
    start = offset + 10
    end = _blocks(data, start + 1)
    return bits, palette, data[start:end]


def write_animation(frames, delays_ms):
    """frames: P-mode images of one size; delays in milliseconds (x10)."""
    width, height = frames[0].size
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0, 0, 0)
    # Loop count 0 means forever.
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for frame, delay in zip(frames, delays_ms):
        if frame.mode != "P" or frame.size != (width, height):
            raise ValueError("frames must be P-mode images of one size")
        bits, palette, image_data = _encoded_frame(frame)
        # Disposal 1 (keep), no transparency flag, delay in centiseconds.
        out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x04, delay // 10, 0,
                           0)
        out += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height,
                           0x80 | bits)
        out += palette
        out += image_data
    out += b"\x3b"
    return bytes(out)


def quantise(rgb_image, colours=256):
    """Own palette for the frame, then Floyd-Steinberg dithering onto it."""
    palette = rgb_image.quantize(colours, method=Image.Quantize.FASTOCTREE)
    return rgb_image.quantize(palette=palette,
                              dither=Image.Dither.FLOYDSTEINBERG)

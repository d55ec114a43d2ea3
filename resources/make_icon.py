#!/usr/bin/env python3
"""Draws the application icon: two overlapping windows, the front one with an arrow that
puts it back. Writes orvandel.ico with a 32x32 and a 16x16 image, 32-bit with alpha.

Run from anywhere: python3 resources/make_icon.py
"""
import os
import struct

TRANSPARENT = (0, 0, 0, 0)
OUTLINE = (40, 44, 52, 255)
BACK_TITLE = (230, 140, 40, 255)
BACK_BODY = (250, 230, 200, 255)
FRONT_TITLE = (40, 110, 200, 255)
FRONT_BODY = (255, 255, 255, 255)
ARROW = (30, 160, 80, 255)


def blank(size):
    return [[TRANSPARENT for _ in range(size)] for _ in range(size)]


def fill(img, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            img[y][x] = colour


def window(img, left, top, right, bottom, title_height, title, body):
    """A window with a one-pixel outline; right and bottom are exclusive."""
    fill(img, left, top, right, bottom, OUTLINE)
    fill(img, left + 1, top + 1, right - 1, top + 1 + title_height, title)
    fill(img, left + 1, top + 1 + title_height, right - 1, bottom - 1, body)


def draw(size):
    img = blank(size)
    if size >= 32:
        window(img, 1, 2, 21, 18, 3, BACK_TITLE, BACK_BODY)
        window(img, 9, 11, 31, 30, 4, FRONT_TITLE, FRONT_BODY)
        # An arrow in the front window pointing up-left, towards the remembered place.
        for i in range(7):
            img[17 + i][13 + i] = ARROW
            img[18 + i][13 + i] = ARROW
        fill(img, 13, 17, 19, 19, ARROW)
        fill(img, 13, 17, 15, 23, ARROW)
    else:
        window(img, 0, 1, 11, 10, 2, BACK_TITLE, BACK_BODY)
        window(img, 4, 5, 16, 15, 2, FRONT_TITLE, FRONT_BODY)
        for i in range(4):
            img[9 + i][7 + i] = ARROW
        fill(img, 7, 9, 10, 10, ARROW)
        fill(img, 7, 9, 8, 12, ARROW)
    return img


def bmp_image(img):
    size = len(img)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(img):  # bottom-up
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def main():
    sizes = (32, 16)
    images = [bmp_image(draw(s)) for s in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orvandel.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()

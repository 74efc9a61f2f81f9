"""Splits the page's asset folder in two: what the game needs up to its first sea frame (the start
package) and the rest (the later package, fetched after the first frame). The start package gets
later.json, the manifest the engine answers sizes from while a file is on its way: a picture's
width and height, a sound's header. Tables, texts and side files always start; so do Ogg sounds
(their length needs the whole file). Pictures are deflated again at the best level (lossless).

    python3 web/split_assets.py STAGE START_LIST START_DIR LATER_DIR

START_LIST names the pictures and sounds of the start package, one asset path a line
("Image/scene/0/sky.png"); web/track_start_assets.py writes it from a run of the page."""
import json
import os
import shutil
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    if len(data) < 24 or data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        return None
    w, h = struct.unpack(">II", data[16:24])
    return (w, h) if 0 < w <= 16384 and 0 < h <= 16384 else None


def smaller_png(data):
    """The same picture with its pixel data deflated at zlib's best level (the generator writes
    fast, lightly compressed files): the same filtered rows, so the same pixels. The input when
    it is not a PNG read here or does not get smaller."""
    if not png_size(data):
        return data
    chunks, idat, pos = [], [], 8
    while pos + 12 <= len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if len(body) != n:
            return data
        if kind == b"IDAT":
            if not idat:
                chunks.append(None)  # the pixel data's place
            idat.append(body)
        else:
            chunks.append((kind, body))
        pos += 12 + n
    try:
        packed = zlib.compress(zlib.decompress(b"".join(idat)), 9)
    except zlib.error:
        return data
    out = [PNG_SIGNATURE]
    for c in chunks:
        kind, body = c if c else (b"IDAT", packed)
        out += [struct.pack(">I", len(body)), kind, body, struct.pack(">I", zlib.crc32(kind + body))]
    smaller = b"".join(out)
    return smaller if len(smaller) < len(data) else data


def wav_header(data):
    """channels, rate and seconds as the engine's header reader takes them; None when unreadable."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    pos, fmt, data_size = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        available = len(data) - body
        if tag == b"fmt " and size >= 16 and available >= 16:
            channels, rate, byte_rate, block_align = struct.unpack("<HIIH", data[body + 2:body + 14])
            fmt = (channels, rate, byte_rate or rate * block_align)
        elif tag == b"data":
            data_size = min(size, available)
        if size > available:
            break
        pos = body + size + (size & 1)
    if not fmt or data_size is None or fmt[0] <= 0 or fmt[1] <= 0 or fmt[2] <= 0:
        return None
    return {"format": "wav", "channels": fmt[0], "rate": fmt[1], "seconds": data_size / fmt[2]}


def main():
    stage, start_list, start_dir, later_dir = sys.argv[1:5]
    with open(start_list) as f:
        wanted = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    for d in (start_dir, later_dir):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    manifest = {}
    for root, _, files in os.walk(stage):
        for name in sorted(files):
            src = os.path.join(root, name)
            rel = os.path.relpath(src, stage).replace(os.sep, "/")
            with open(src, "rb") as f:
                data = f.read()
            if name.endswith(".png"):
                data = smaller_png(data)
            entry = None
            if rel not in wanted:
                if name.endswith(".png"):
                    size = png_size(data)
                    entry = size and {"width": size[0], "height": size[1]}
                elif name.endswith(".wav"):
                    entry = wav_header(data)
                if entry is None and (name.endswith(".png") or name.endswith(".wav")):
                    print(f"split_assets: {rel} cannot be measured; it goes in the start package")
            target = start_dir
            if entry is not None:
                entry["bytes"] = len(data)
                manifest[rel] = entry
                target = later_dir
            dst = os.path.join(target, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "wb") as f:
                f.write(data)
    missing = sorted(p for p in wanted if not os.path.exists(os.path.join(stage, p)))
    if missing:
        print("split_assets: the start list names files that are not there: " + ", ".join(missing[:5]))
    with open(os.path.join(start_dir, "later.json"), "w") as f:
        json.dump({"files": manifest}, f, separators=(",", ":"), sort_keys=True)


if __name__ == "__main__":
    main()

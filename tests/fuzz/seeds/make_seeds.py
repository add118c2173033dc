#!/usr/bin/env python3
"""Writes the seed inputs of the store's and the profile file's fuzz targets into the folders beside
this script: a data file with a stored object, a page and a redirect (raw,
and in the framed form of fuzz_data_file), a settings record and a settings
text. Run it again after a change of the layouts."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def le32(value):
    return struct.pack('<I', value)


def narrow(text):
    return le32(len(text) + 1) + text + b'\0'


def wide(text):
    units = text.encode('utf-16-le')
    return le32(len(units) // 2 + 1) + units + b'\0\0'


def data_file_body():
    page = b'<html><a href="x">x</a></html>'
    packed = zlib.compress(page)
    records = [
        struct.pack('<H', 200) + narrow(b'Mon, 01 Jan 2024 10:00:00 GMT') + narrow(b'image/gif') +
        le32(3) + le32(3) + b'GIF',
        struct.pack('<H', 200) + narrow(b'') + narrow(b'text/html') + le32(len(page)) + le32(len(packed)) + packed,
        struct.pack('<H', 301) + narrow(b'a.example/y'),
    ]
    names = [b'a.example/g.gif', b'a.example/', b'a.example/x']
    offsets, at = [], 4
    for record in records:
        offsets.append(at)
        at += len(record)
    pool = b''.join(name + b'\0' for name in names)
    pool_offsets, at = [], 0
    for name in names:
        pool_offsets.append(at)
        at += len(name) + 1
    recs = b''.join(records)
    body = recs + b''.join(map(le32, offsets)) + le32(len(pool)) + pool + le32(len(names)) + \
        b''.join(map(le32, pool_offsets))
    return body, len(recs), len(recs) + 4 * len(offsets)


def write(target, name, data):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), 'wb') as out:
        out.write(data)


body, p1, p2 = data_file_body()
write('fuzz_data_file', 'framed', b'\0' + struct.pack('<HH', p1, p2) + body)
write('fuzz_data_file', 'raw', b'\1' + b'KD\1\1' + body + le32(4 + p1) + le32(4 + p2) + b'DTOK')

week = bytes([0, 0, 0, 1, 8, 0] + [0xFF] * 15)
record = wide('News') + wide('http://a.example/') + le32(0x13) + le32(2) + le32(1) + le32(0) + \
    le32(0) + le32(71680) + le32(122880) + wide('joe') + wide('clear') + le32(3) + \
    le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + week + struct.pack('<8H', 2024, 1, 1, 1, 10, 0, 59, 0) + \
    le32(0x5FE14CD8)
write('fuzz_channel_record', 'record', record)

write('fuzz_channel_text', 'exported', b'KivChannelInfo10\r\nname: News\r\nurl: http://a.example/\r\n'
      b'max-level: 2\r\nmax-channel-size: unlimited\r\nimages: yes\r\noff-site-images: yes\r\n'
      b'max-image-size: 70.000000\r\nfiles: no\r\nmax-file-size: 120.000000\r\noff-site-links: no\r\n'
      b'max-off-site-level: 1\r\nnew-links-only: no\r\nnew-links-only-level: 0\r\n'
      b'expires: Week Mon-08:00 Fri-17:30\r\n')

write('fuzz_profile_file', 'profiles', b'<kiv-auto-sync-profiles>\r\n<kiv-auto-sync-profile>\r\n'
      b'  <name>News &amp; more</name>\r\n  <channels-to-sync>\r\n    <channel>0000002A</channel>\r\n'
      b'  </channels-to-sync>\r\n  <recurrence-pattern type="weekly">\r\n    <start-date>5.3.2004</start-date>\r\n'
      b'    <start-time>7:5:0</start-time>\r\n    <every>2</every>\r\n    <weekdays><mon/><fri/></weekdays>\r\n'
      b'  </recurrence-pattern>\r\n  <connection type="connect">    <connection-name>Line</connection-name>\r\n'
      b'  </connection>\r\n</kiv-auto-sync-profile>\r\n<kiv-auto-sync-profile>\r\n  <name>Work</name>\r\n'
      b'  <channels-to-sync>\r\n  </channels-to-sync>\r\n  <recurrence-pattern type="daily">\r\n'
      b'    <start-date>31.12.2004</start-date>\r\n    <start-time>0:0:59</start-time>\r\n'
      b'    <every>weekday</every>\r\n  </recurrence-pattern>\r\n'
      b'  <connection type="always-connected"></connection>\r\n</kiv-auto-sync-profile>\r\n'
      b'<kiv-auto-sync-profile>\r\n  <name>Hourly</name>\r\n  <channels-to-sync>\r\n'
      b'    <channel>1</channel>\r\n  </channels-to-sync>\r\n  <recurrence-pattern type="hourly">\r\n'
      b'    <start-date>29.2.2004</start-date>\r\n    <start-time>23:59:59</start-time>\r\n'
      b'    <every>5</every>\r\n  </recurrence-pattern>\r\n'
      b'  <connection type="always-connected"></connection>\r\n</kiv-auto-sync-profile>\r\n'
      b'</kiv-auto-sync-profiles>\r\n')

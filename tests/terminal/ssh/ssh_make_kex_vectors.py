#!/usr/bin/python3
"""Writes the known-answer vectors of ssh_kex_test.cpp: a diffie-hellman-group1-sha1
exchange with an ssh-dss host key, computed here independently of the client
(hashlib and cryptography), printed as C++ string literals."""
import hashlib
import struct

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric import dsa, utils

P = int(
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD129024E088A67CC74020BBEA63B139B22514A08798E3404DD"
    "EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
    "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381FFFFFFFFFFFFFFFF", 16)


def string(b):
    return struct.pack(">I", len(b)) + b


def mpint(n):
    if n == 0:
        return string(b"")
    b = n.to_bytes((n.bit_length() + 7) // 8, "big")
    if b[0] & 0x80:
        b = b"\0" + b
    return string(b)


def kexinit(cookie, lists):
    return b"\x14" + cookie + b"".join(string(x.encode()) for x in lists) + b"\0" + b"\0\0\0\0"


v_c = b"SSH-2.0-2.0.12"
v_s = b"SSH-2.0-TestServer_1.0"
ciphers = "3des-cbc,blowfish-cbc,arcfour,cast128-cbc"
i_c = kexinit(bytes(range(16)), ["diffie-hellman-group1-sha1", "ssh-dss", ciphers, ciphers,
                                  "hmac-sha1", "hmac-sha1", "zlib,none", "zlib,none", "", ""])
i_s = kexinit(bytes(range(16, 32)), ["diffie-hellman-group1-sha1", "ssh-dss", "3des-cbc", "3des-cbc",
                                     "hmac-sha1", "hmac-sha1", "none", "none", "", ""])
key = dsa.generate_private_key(1024)
pn = key.public_key().public_numbers()
k_s = string(b"ssh-dss") + mpint(pn.parameter_numbers.p) + mpint(pn.parameter_numbers.q) + \
    mpint(pn.parameter_numbers.g) + mpint(pn.y)
x = int.from_bytes(hashlib.sha256(b"client secret").digest(), "big")
y = int.from_bytes(hashlib.sha256(b"server secret").digest(), "big")
e = pow(2, x, P)
f = pow(2, y, P)
k = pow(e, y, P)
h = hashlib.sha1(string(v_c) + string(v_s) + string(i_c) + string(i_s) + string(k_s) + mpint(e) + mpint(f) +
                 mpint(k)).digest()
r, s = utils.decode_dss_signature(key.sign(h, hashes.SHA1()))
sig = r.to_bytes(20, "big") + s.to_bytes(20, "big")


def derive(letter, need):
    out = hashlib.sha1(mpint(k) + h + letter + h).digest()
    while len(out) < need:
        out += hashlib.sha1(mpint(k) + h + out).digest()
    return out


def lit(name, b):
    print(f'constexpr const char* {name} = "{b.hex()}";')


lit("kVc", v_c)
lit("kVs", v_s)
lit("kIc", i_c)
lit("kIs", i_s)
lit("kKs", k_s)
print(f'constexpr const char* kE = "{e:x}";')
print(f'constexpr const char* kF = "{f:x}";')
print(f'constexpr const char* kK = "{k:x}";')
lit("kH", h)
lit("kSignature", sig)
for i, letter in enumerate(b"ABCDEF"):
    lit(f"kDerived{chr(letter)}", derive(bytes([letter]), 24))

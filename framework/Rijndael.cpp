/*
 * Enciphers and deciphers byte vectors with Rijndael, computing its substitution tables at run
 * time. The constructor expands the key into roundKeys_, one block of key bytes for each
 * AddRoundKey step, and the other methods only read it, so one object can serve many calls. The
 * CBC methods copy their input, then run EncryptBlock or DecryptBlock in place on one block at a
 * time.
 */
#include "framework/Rijndael.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace game {

namespace {

uint8_t Xtime(uint8_t b) { return static_cast<uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0)); }

// Multiplies in GF(2^8) by XORing together the doublings of a that the bits of b pick. Mul(0x80,
// 2) skips bit 0, doubles 0x80 to 0x1b through the reduction in Xtime, then takes that for bit 1
// and gives 0x1b.
uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return r;
}

struct Boxes {
  std::array<uint8_t, 256> s{};
  std::array<uint8_t, 256> inv{};
  Boxes() {
    // The S-box from the field inverse and the affine map, so no table is typed in by hand.
    for (int x = 0; x < 256; ++x) {
      uint8_t inverse = 0;
      // Zero has no inverse, so x == 0 skips the search and keeps 0, which maps to 0x63. For x = 1
      // the inverse is 1, the bit loop yields 0x1f, and 0x63 ^ 0x1f stores 0x7c.
      for (int y = 1; y < 256 && x; ++y)
        if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
          inverse = static_cast<uint8_t>(y);
          break;
        }
      uint8_t v = inverse;
      uint8_t out = 0x63;
      for (int i = 0; i < 8; ++i) {
        uint8_t bit = ((v >> i) ^ (v >> ((i + 4) % 8)) ^ (v >> ((i + 5) % 8)) ^
                       (v >> ((i + 6) % 8)) ^ (v >> ((i + 7) % 8))) &
                      1;
        out ^= static_cast<uint8_t>(bit << i);
      }
      s[static_cast<size_t>(x)] = out;
      inv[out] = static_cast<uint8_t>(x);
    }
  }
};

const Boxes& Box() {
  static const Boxes boxes;
  return boxes;
}

// Row offsets of ShiftRows for rows 1 to 3; Rijndael moves them further for 256-bit blocks.
std::array<int, 4> Shifts(int nb) {
  if (nb == 8) return {0, 1, 3, 4};
  return {0, 1, 2, 3};
}

}  // namespace

Rijndael::Rijndael(const std::vector<uint8_t>& key, int blockBytes) {
  if (key.size() != 32) throw std::invalid_argument("the Rijndael key must be 32 bytes");
  if (blockBytes != 16 && blockBytes != 32)
    throw std::invalid_argument("the Rijndael block must be 16 or 32 bytes");
  const int nk = 8;
  nb_ = blockBytes / 4;
  nr_ = 14;  // max(Nk, Nb) + 6 with Nk = 8
  const Boxes& box = Box();
  // One round key more than there are rounds: 120 words for a 32-byte block, 60 for a 16-byte one.
  const int words = nb_ * (nr_ + 1);
  roundKeys_.assign(static_cast<size_t>(words) * 4, 0);
  std::memcpy(roundKeys_.data(), key.data(), 32);
  uint8_t rcon = 1;
  for (int i = nk; i < words; ++i) {
    uint8_t t[4];
    std::memcpy(t, &roundKeys_[static_cast<size_t>(i - 1) * 4], 4);
    if (i % nk == 0) {
      uint8_t first = t[0];
      t[0] = static_cast<uint8_t>(box.s[t[1]] ^ rcon);
      t[1] = box.s[t[2]];
      t[2] = box.s[t[3]];
      t[3] = box.s[first];
      // With 120 words this runs 14 times, so the constant outgrows a byte and needs Xtime's
      // reduction: 0x80 is followed by 0x1b.
      rcon = Xtime(rcon);
    } else if (i % nk == 4) {
      for (uint8_t& b : t) b = box.s[b];
    }
    for (int j = 0; j < 4; ++j)
      roundKeys_[static_cast<size_t>(i) * 4 + static_cast<size_t>(j)] =
          roundKeys_[static_cast<size_t>(i - nk) * 4 + static_cast<size_t>(j)] ^ t[j];
  }
}

void Rijndael::AddRoundKey(uint8_t* state, int round) const {
  const uint8_t* k = &roundKeys_[static_cast<size_t>(round * nb_) * 4];
  for (int i = 0; i < nb_ * 4; ++i) state[i] ^= k[i];
}

// The state is column after column, four bytes each (byte r of column c at c * 4 + r).
void Rijndael::ShiftRows(uint8_t* state, bool inverse) const {
  const std::array<int, 4> shifts = Shifts(nb_);
  uint8_t row[8];
  for (int r = 1; r < 4; ++r) {
    for (int c = 0; c < nb_; ++c) {
      // Adding nb_ keeps the index from going negative: with eight columns, c = 0 and a shift of 4
      // give column 4.
      int from = inverse ? (c - shifts[r] + nb_) % nb_ : (c + shifts[r]) % nb_;
      row[c] = state[from * 4 + r];
    }
    for (int c = 0; c < nb_; ++c) state[c * 4 + r] = row[c];
  }
}

void Rijndael::EncryptBlock(uint8_t* state) const {
  const Boxes& box = Box();
  AddRoundKey(state, 0);
  for (int round = 1; round <= nr_; ++round) {
    for (int i = 0; i < nb_ * 4; ++i) state[i] = box.s[state[i]];
    ShiftRows(state, false);
    // The last round has no column mixing; DecryptBlock matches this by going straight from the
    // last round key to ShiftRows.
    if (round != nr_) {
      for (int c = 0; c < nb_; ++c) {
        uint8_t* col = state + c * 4;
        uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<uint8_t>(Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3);
        col[1] = static_cast<uint8_t>(a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3);
        col[2] = static_cast<uint8_t>(a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3));
        col[3] = static_cast<uint8_t>(Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2));
      }
    }
    AddRoundKey(state, round);
  }
}

void Rijndael::DecryptBlock(uint8_t* state) const {
  const Boxes& box = Box();
  AddRoundKey(state, nr_);
  for (int round = nr_ - 1; round >= 0; --round) {
    ShiftRows(state, true);
    for (int i = 0; i < nb_ * 4; ++i) state[i] = box.inv[state[i]];
    AddRoundKey(state, round);
    // The round key must come off before the mixing is undone, as EncryptBlock added it
    // afterwards. Round 0 removes the key added ahead of the first round, where nothing was mixed.
    if (round != 0) {
      for (int c = 0; c < nb_; ++c) {
        uint8_t* col = state + c * 4;
        uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<uint8_t>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
        col[1] = static_cast<uint8_t>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
        col[2] = static_cast<uint8_t>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
        col[3] = static_cast<uint8_t>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
      }
    }
  }
}

std::vector<uint8_t> Rijndael::EncryptCbc(const std::vector<uint8_t>& plain,
                                          const std::vector<uint8_t>& iv) const {
  const size_t n = static_cast<size_t>(blockBytes());
  if (iv.size() != n) throw std::invalid_argument("the chaining vector must be one block");
  std::vector<uint8_t> out = plain;
  // pad runs from 1 to n and is never 0: with a 32-byte block, 40 bytes gain 24 and 64 bytes gain
  // a whole block of 32, so DecryptCbc can rely on the last byte being a count.
  const size_t pad = n - plain.size() % n;
  out.insert(out.end(), pad, static_cast<uint8_t>(pad));
  std::vector<uint8_t> chain = iv;
  for (size_t at = 0; at < out.size(); at += n) {
    for (size_t i = 0; i < n; ++i) out[at + i] ^= chain[i];
    EncryptBlock(&out[at]);
    std::memcpy(chain.data(), &out[at], n);
  }
  return out;
}

std::vector<uint8_t> Rijndael::DecryptCbc(const std::vector<uint8_t>& cipher,
                                          const std::vector<uint8_t>& iv) const {
  const size_t n = static_cast<size_t>(blockBytes());
  if (iv.size() != n) throw std::invalid_argument("the chaining vector must be one block");
  if (cipher.empty() || cipher.size() % n != 0)
    throw std::runtime_error("the cipher text is not a whole number of blocks");
  std::vector<uint8_t> out = cipher;
  std::vector<uint8_t> chain = iv;
  std::vector<uint8_t> next(n);
  for (size_t at = 0; at < out.size(); at += n) {
    // DecryptBlock overwrites the block, so its cipher bytes are saved first: they are the
    // chaining value for the following block.
    std::memcpy(next.data(), &out[at], n);
    DecryptBlock(&out[at]);
    for (size_t i = 0; i < n; ++i) out[at + i] ^= chain[i];
    chain.swap(next);
  }
  const uint8_t pad = out.back();
  // The range check comes first because pad bounds the loop below; out holds at least n bytes, so
  // out.size() - pad can't wrap.
  if (pad == 0 || pad > n) throw std::runtime_error("the padding is wrong (a wrong pass phrase?)");
  for (size_t i = out.size() - pad; i < out.size(); ++i)
    if (out[i] != pad) throw std::runtime_error("the padding is wrong (a wrong pass phrase?)");
  out.resize(out.size() - pad);
  return out;
}

}  // namespace game

// Who played in a Source demo: the userinfo table read from hand-built
// frames and messages, cut and lying inputs, and the SteamID forms.
#include <gtest/gtest.h>

#include "demo/bit_reader.h"
#include "demo/source/source_players.h"
#include "demo/source/table_compression.h"
#include "demo/steam_id.h"
#include "fakes/source_demo_writer.h"

namespace {

using namespace source_demo;

// Each player gives a name, a user id, the SteamID text and a number that agrees with that text:
// [U:1:1001] is account 1001, and STEAM_0:1:600 is 600 * 2 + 1 = 1201. Bob's leading space
// survives reading, as the expected names show.
const Player kAlice{"Alice", 11, "[U:1:1001]", 1001};
const Player kBob{" Bob", 12, "STEAM_0:1:600", 1201};
// SourceTV sets both trailing flags and never appears in any expected list, while the bot below
// sets only the first and is listed.
const Player kTv{"SourceTV", 2, "BOT", 0, true, true};
// Listed like a person, but its SteamId64 stays empty because "BOT" is no id.
const Player kBot{"Heavy Bot", 13, "BOT", 0, true};

// The tables before userinfo, so that its number is not 0.
std::vector<BitWriter> Signon(const std::vector<std::string>& players) {
  // The later UpdateTable(1, ...) calls address userinfo by the index it gets here as the second
  // created table; the count passed equals the number of records, so the create message states how
  // many entries follow.
  return {CreateTable("downloadables", 8192, 0, BitWriter()),
          CreateTable("userinfo", 256, static_cast<uint32_t>(players.size()), Entries(players))};
}

// Keeps the reader's order, which the cases show is the order of first appearance, not of slots or
// of the last update.
std::vector<std::string> Names(const SourcePlayers& read) {
  std::vector<std::string> names;
  for (const DemoPlayer& p : read.Players) names.push_back(p.Name);
  return names;
}

TEST(SourcePlayers, TheTableAsTheGameLearnsIt) {
  const Player bobLater{"Bobby", 12, "STEAM_0:1:500", 1001};
  const Player pending{"Carol", 14, "STEAM_ID_PENDING", 0};
  const Player carol{"Carol", 14, "STEAM_0:0:7", 14};
  struct Case {
    const char* name;
    std::string demo;
    std::vector<std::string> names;
  };
  // The cases show how entries merge. A rename keeps the user id but changes the SteamID, a
  // reconnect keeps the SteamID but changes the user id (Alice (2)), and a pending id is later
  // made known. Each of these stays one player under the last name. An emptied slot keeps its old
  // player listed, and the slot's next player is added after. The snapshot case drops SourceTV but
  // keeps the bot.
  const Case cases[] = {
      {"the snapshot alone",
       DemoWriter().Snapshot({{"downloadables", {}}, {"userinfo", {Record(kTv), Record(kAlice), Record(kBot)}}})
           .Stop().Bytes(),
       {"Alice", "Heavy Bot"}},
      {"a join in a later packet",
       DemoWriter().PacketFrame(Packet(Signon({Record(kTv), Record(kAlice)})), 1)
           .PacketFrame(Packet({Tick(5), Print("hi"), GameEventOfBits(40)}))
           .PacketFrame(Packet({Tick(6), UpdateTable(1, 1, Entries({Record(kBob)}))}))
           .Stop().Bytes(),
       {"Alice", " Bob"}},
      {"a rename keeps one player with the last name",
       DemoWriter().PacketFrame(Packet(Signon({Record(kBob)})), 1)
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(bobLater)}))}))
           .Stop().Bytes(),
       {"Bobby"}},
      {"who left stays listed, and the slot's next player joins",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice)})), 1)
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({""}))}))
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(kBob)}))}))
           .Stop().Bytes(),
       {"Alice", " Bob"}},
      {"two entries in one update",
       DemoWriter().PacketFrame(Packet(Signon({})), 1)
           .PacketFrame(Packet({UpdateTable(1, 2, Entries({Record(kAlice), Record(kBob)}))}))
           .Stop().Bytes(),
       {"Alice", " Bob"}},
      {"who reconnects (a new user id) is one person with the last name",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice), Record(kBot)})), 1)
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record({"Alice (2)", 21, "[U:1:1001]", 1001})}))}))
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record({"Heavy Bot", 22, "BOT", 0, true})}))}))
           .Stop().Bytes(),
       {"Alice (2)", "Heavy Bot"}},
      {"a pending SteamID is listed once",
       DemoWriter().PacketFrame(Packet(Signon({Record(pending)})), 1)
           .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(carol)}))}))
           .Snapshot({{"downloadables", {}}, {"userinfo", {Record(carol)}}})
           .Stop().Bytes(),
       {"Carol"}},
  };
  // Every case ends with a stop frame, so each read must be both Known and Complete; only who ends
  // up listed differs.
  for (const Case& c : cases) {
    const SourcePlayers read = ReadSourcePlayers(c.demo);
    EXPECT_TRUE(read.Known) << c.name;
    EXPECT_TRUE(read.Complete) << c.name;
    EXPECT_EQ(Names(read), c.names) << c.name;
  }
}

// SteamId64 follows the last known SteamID text. Carol's fourth value is 0 here, so the expected
// 76561197960265728 + 14 can only come from STEAM_0:0:7 (7 * 2 + 0 = 14), and the later pending
// record leaves it in place.
TEST(SourcePlayers, TheLastSteamIdAndTheBotsMark) {
  const Player pending{"Carol", 14, "STEAM_ID_PENDING", 0};
  const Player carol{"Carol", 14, "STEAM_0:0:7", 0};
  const std::string demo = DemoWriter()
                               .PacketFrame(Packet(Signon({Record(pending), Record(kBot), Record(kAlice)})), 1)
                               .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(carol)}))}))
                               .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(pending)}))}))
                               .Stop()
                               .Bytes();
  const SourcePlayers read = ReadSourcePlayers(demo);
  ASSERT_EQ(read.Players.size(), 3u);
  // 76561197960265728 is the base of individual SteamID64 values; adding the account number gives
  // the full id.
  EXPECT_EQ(read.Players[0].SteamId64, 76561197960265728ull + 14) << "a pending id does not undo a known one";
  EXPECT_TRUE(read.Players[1].Bot);
  // "BOT" yields no id, so the optional stays empty rather than holding the bare base.
  EXPECT_EQ(read.Players[1].SteamId64, std::nullopt);
  EXPECT_EQ(read.Players[2].SteamId64, 76561197960265728ull + 1001);
}

// Each damaged demo must still be Known and must not be Complete, and it keeps exactly the players
// read before the damage.
TEST(SourcePlayers, CutAndLyingDemosGiveThePlayersReadSoFar) {
  const std::string joinLater = Packet({UpdateTable(1, 1, Entries({Record(kBob)}))});
  const std::string whole = DemoWriter()
                                .PacketFrame(Packet(Signon({Record(kAlice)})), 1)
                                .ConsoleCommand("+showscores")
                                .PacketFrame(joinLater)
                                .Stop()
                                .Bytes();
  // The update's length says more bits than its packet holds.
  BitWriter lying;
  // The 20-bit length field is given 1 << 19 bits, far more than the one record written after it.
  lying.Bits(13, 6).Bits(1, 5).Bit(false).Bits(1 << 19, 20).Bytes(Record(kBob));
  struct Case {
    const char* name;
    std::string demo;
    std::vector<std::string> names;
  };
  // Alice survives every case, but Bob appears only when his packet is whole, as in the case that
  // loses just the last 5 bytes, which still reads as not Complete. An unknown frame or an unknown
  // message type stops reading there, so Bob's later update is never reached.
  const Case cases[] = {
      {"cut inside the second packet", whole.substr(0, whole.size() - 40), {"Alice"}},
      {"cut before the stop frame", whole.substr(0, whole.size() - 5), {"Alice", " Bob"}},
      {"a frame longer than the file",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice)})), 1).Raw(std::string("\x02\0\0\0\0", 5) +
                                                                         std::string(84, '\0') + "\xff\xff\x0f\0")
           .Bytes(),
       {"Alice"}},
      {"an update longer than its packet",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice)})), 1).PacketFrame(lying.Data()).Stop().Bytes(),
       {"Alice"}},
      {"an unknown frame",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice)})), 1).Raw("\x2a").PacketFrame(joinLater).Bytes(),
       {"Alice"}},
      {"a message of no known type",
       DemoWriter().PacketFrame(Packet(Signon({Record(kAlice)})), 1)
           .PacketFrame(Packet({BitWriter().Bits(63, 6), UpdateTable(1, 1, Entries({Record(kBob)}))}))
           .Stop().Bytes(),
       {"Alice"}},
  };
  for (const Case& c : cases) {
    const SourcePlayers read = ReadSourcePlayers(c.demo);
    EXPECT_TRUE(read.Known) << c.name;
    EXPECT_FALSE(read.Complete) << c.name;
    EXPECT_EQ(Names(read), c.names) << c.name;
  }
}

// Counter-Strike: Source of 2009 (network protocol 21): the server's
// information ends with one more bit, the table after it is read in place.
TEST(SourcePlayers, NetworkProtocol21ReadsToItsEnd) {
  // The table is created in the same packet as the server information and ahead of the tick, so
  // the extra bit must be consumed exactly for the table to be read in place. TickInterval comes
  // from the interval given to ServerInfo.
  const SourcePlayers read = ReadSourcePlayers(
      DemoWriter(3, 21)
          .PacketFrame(Packet({ServerInfo(0.015f, 21), CreateTableOfNetwork21("userinfo", 256, 1, Entries({Record(kAlice)})),
                               Tick(7)}),
                       1)
          .Stop()
          .Bytes());
  EXPECT_TRUE(read.Known);
  EXPECT_TRUE(read.Complete);
  ASSERT_EQ(read.Players.size(), 1u);
  EXPECT_EQ(read.Players[0].Name, "Alice");
  EXPECT_FLOAT_EQ(read.TickInterval, 0.015f);
}

// Each pair is a demo protocol and a network protocol. For each pair, the snapshot holding Alice
// is ignored, Known is false and no player is returned. A bare header text and 2000 bytes of
// filler are not Known either.
TEST(SourcePlayers, ProtocolsTheReaderDoesNotKnowSaySo) {
  for (const auto& [demo, network] : std::vector<std::pair<int, int>>{{3, 11}, {3, 20}, {3, 36}, {4, 9999}, {2, 5}, {2, 24}}) {
    const SourcePlayers read =
        ReadSourcePlayers(DemoWriter(demo, network).Snapshot({{"userinfo", {Record(kAlice)}}}).Stop().Bytes());
    EXPECT_FALSE(read.Known) << demo << "/" << network;
    EXPECT_TRUE(read.Players.empty());
  }
  EXPECT_FALSE(ReadSourcePlayers("HL2DEMO").Known);
  EXPECT_FALSE(ReadSourcePlayers(std::string(2000, 'x')).Known);
}

// The true arguments ask the writer for the wide, big-endian form of tables and records. Alice
// arrives in both the create message and the snapshot and is still listed once.
TEST(SourcePlayers, LeftForDead2RecordsAreWideAndBigEndian) {
  // Account 77 in SteamID64 form, passed as the record's 64-bit value.
  const uint64_t xuid = 76561197960265728ull + 77;
  // An empty SteamID text, so the id can only come from the 64-bit value passed to Record.
  const Player anonymous{"Ellis", 21, "", 0};
  const std::string demo =
      DemoWriter(4, 2012)
          .PacketFrame(Packet({CreateTable("downloadables", 8192, 0, BitWriter(), true),
                               CreateTable("userinfo", 32, 1, Entries({Record(kAlice, true)}, true), true)}),
                       1)
          .Snapshot({{"downloadables", {}}, {"userinfo", {Record(kAlice, true)}}})
          .PacketFrame(Packet({UpdateTable(1, 1, Entries({Record(anonymous, true, xuid)}, true))}))
          .Stop()
          .Bytes();
  const SourcePlayers read = ReadSourcePlayers(demo);
  EXPECT_TRUE(read.Complete);
  EXPECT_EQ(Names(read), (std::vector<std::string>{"Alice", "Ellis"}));
  ASSERT_EQ(read.Players.size(), 2u);
  // Alice's id still comes from her text [U:1:1001].
  EXPECT_EQ(read.Players[0].SteamId64, 76561197960265728ull + 1001);
  EXPECT_EQ(read.Players[1].SteamId64, xuid) << "the 64-bit id where the text gives none";
}

// Each text form maps to 76561197960265728 plus the account number. STEAM_X:Y:Z gives Z * 2 + Y,
// so STEAM_0:1:14180732 is 28361465 above the base, and [U:1:N] gives N. Each of these gives
// nullopt: account 0, a middle digit other than 0 or 1, a missing or non-digit number, a number
// too large, and the word forms.
TEST(SteamId, TheFormsDemosWrite) {
  const std::pair<const char*, std::optional<uint64_t>> cases[] = {
      {"STEAM_0:1:14180732", 76561197988627193ull},
      {"STEAM_1:0:47005136", 76561198054276000ull},
      {"[U:1:406102720]", 76561198366368448ull},
      {"STEAM_0:0:0", std::nullopt},
      {"STEAM_ID_PENDING", std::nullopt},
      {"BOT", std::nullopt},
      {"UNKNOWN", std::nullopt},
      {"STEAM_0:2:5", std::nullopt},
      {"STEAM_0:1:", std::nullopt},
      {"STEAM_0:1:99999999999", std::nullopt},
      {"[U:1:]", std::nullopt},
      {"[U:1:12x]", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SteamId64FromText(text), expected) << text;
}

// Bits come from each byte's low end first. Read(4) takes the low nibble 5 of 0xA5, and Read(8)
// joins its high nibble A with the low nibble F of 0x0F into 0xFA. Read(12) takes 0x0F's high
// nibble 0 and then all of 0xFF, giving 0xFF0. That uses all 24 bits, so the next read returns 0
// and sets Failed.
TEST(BitReader, ReadsLowBitsFirstAndNeverPastItsEnd) {
  const std::string bytes("\xA5\x0F\xFF", 3);
  BitReader in(bytes);
  EXPECT_EQ(in.Read(4), 0x5u);
  EXPECT_EQ(in.Read(8), 0xFAu);
  EXPECT_EQ(in.Read(12), 0xFF0u);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Read(1), 0u);
  EXPECT_TRUE(in.Failed());
  EXPECT_EQ(in.BitsLeft(), 0u);

  // The third argument is where the window ends, not its length: bits 4 to 19 make 16 bits, which
  // Sub(8) and Read(8) use up, so Sub(1) fails and marks outer failed too. The part starts at bit
  // 4 and so reads the same 0xFA as above.
  BitReader outer(bytes, 4, 20);
  BitReader inner = outer.Sub(8);
  EXPECT_EQ(inner.Read(8), 0xFAu);
  EXPECT_EQ(inner.Read(1), 0u) << "a part ends where it was cut";
  EXPECT_TRUE(inner.Failed());
  EXPECT_EQ(outer.Read(8), 0xF0u);
  EXPECT_TRUE(outer.Sub(1).Failed());
  EXPECT_TRUE(outer.Failed());

  // ReadString stops at a zero byte; without one it returns what is left and sets Failed.
  BitReader text(std::string("ab\0c", 4));
  EXPECT_EQ(text.ReadString(), "ab");
  EXPECT_EQ(text.ReadString(), "c") << "a string the data cuts short";
  EXPECT_TRUE(text.Failed());
  // Too few bytes give an empty result rather than a partial one.
  EXPECT_EQ(BitReader("xy").ReadBytes(3), "");
}

// Every bad block yields nullopt, never a partial string, and the stated decompressed size must
// match the output exactly in both directions.
TEST(TableCompression, SnappyAndLzssBlocks) {
  struct Case {
    const char* name;
    std::string block;
    std::optional<std::string> expected;
  };
  using namespace std::string_literals;
  const Case snappy[] = {
      {"literal", "\x05\x10hello"s, "hello"},
      {"run from one byte back", "\x0a\x00" "a\x15\x01"s, "aaaaaaaaaa"},
      {"two-byte offset", "\x08\x0c" "abcd\x0e\x04\x00"s, "abcdabcd"},
      {"longer literal length byte", "\x03\xf0\x02xyz"s, "xyz"},
      {"stated size too small", "\x03\x10hello"s, std::nullopt},
      {"stated size too large", "\x09\x10hello"s, std::nullopt},
      {"copy before the start", "\x08\x0c" "abcd\x0e\x09\x00"s, std::nullopt},
      {"cut literal", "\x05\x10he"s, std::nullopt},
      {"no size", ""s, std::nullopt},
      {"huge stated size", "\xff\xff\xff\xff\x0f\x00x"s, std::nullopt},
  };
  for (const Case& c : snappy) EXPECT_EQ(DecompressSnappy(c.block), c.expected) << c.name;

  // Each LZSS block starts with its tag and a 4-byte little-endian size: 8 for abcdabcd, while the
  // 9 in "size that lies" makes the block fail.
  const Case lzss[] = {
      {"literals and a copy", "LZSS\x08\0\0\0\x30" "abcd\x00\x33\x00\x00"s, "abcdabcd"},
      {"overlapping run", "LZSS\x06\0\0\0\x06" "a\x00\x04\x00\x00"s, "aaaaaa"},
      {"size that lies", "LZSS\x09\0\0\0\x30" "abcd\x00\x33\x00\x00"s, std::nullopt},
      {"copy before the start", "LZSS\x08\0\0\0\x30" "abcd\x00\x53\x00\x00"s, std::nullopt},
      {"no end mark", "LZSS\x04\0\0\0\x00" "abcd"s, std::nullopt},
      {"not LZSS", "LZSX\x04\0\0\0\x00" "abcd"s, std::nullopt},
  };
  for (const Case& c : lzss) EXPECT_EQ(DecompressLzss(c.block), c.expected) << c.name;

  // The wrapper holds the decompressed size (5 for hello), then the size of the rest, here 11: the
  // 4-byte SNAP kind plus the 7-byte Snappy block. A wrong first size, a cut block or an unknown
  // kind each give nullopt.
  const std::string wrapped = "\x05\0\0\0\x0b\0\0\0SNAP\x05\x10hello"s;
  EXPECT_EQ(DecompressTableData(wrapped), "hello");
  EXPECT_EQ(DecompressTableData(wrapped.substr(0, wrapped.size() - 1)), std::nullopt) << "cut";
  EXPECT_EQ(DecompressTableData("\x06\0\0\0\x0b\0\0\0SNAP\x05\x10hello"s), std::nullopt) << "outer size";
  EXPECT_EQ(DecompressTableData("\x05\0\0\0\x0b\0\0\0ZZZZ\x05\x10hello"s), std::nullopt) << "unknown kind";
}

TEST(SourcePlayers, CompressedCreateMessages) {
  // The userinfo entries as a Snappy block of literals, inside the create message.
  const BitWriter entries = Entries({Record(kAlice)});
  std::string block;
  // The block opens with the decompressed length as a base-128 varint, low 7 bits first, with the
  // high bit set while more bytes follow; a 200-byte input gives 0xC8 then 0x01.
  for (uint32_t v = static_cast<uint32_t>(entries.Data().size());; v >>= 7) {
    block.push_back(static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0)));
    if (v <= 0x7f) break;
  }
  // The rest is literals of at most 60 bytes, each tagged with (length - 1) << 2, whose two zero
  // low bits mark a literal; 60 bytes give the tag 236.
  for (size_t at = 0; at < entries.Data().size(); at += 60) {
    const std::string part = entries.Data().substr(at, 60);
    block.push_back(static_cast<char>((part.size() - 1) << 2));
    block += part;
  }
  // Same layout as the wrapped case in TableCompression: the decompressed size, then 4 + block
  // size for the SNAP tag and block, both as 4-byte numbers.
  std::string data(8, '\0');
  PutNumber(data, 0, entries.Data().size(), 4, false);
  PutNumber(data, 4, block.size() + 4, 4, false);
  data += "SNAP" + block;
  BitWriter create;
  // The create message is written by hand so it can carry the wrapped block; its data length is
  // given in bits, data.size() * 8, so the reader takes exactly this block.
  create.Bits(12, 6).Text("userinfo").Bits(256, 16).Bits(1, 9).VarInt(static_cast<uint32_t>(data.size() * 8));
  create.Bit(false).Bit(true).Bytes(data);
  const SourcePlayers read = ReadSourcePlayers(DemoWriter().PacketFrame(create.Data(), 1).Stop().Bytes());
  EXPECT_TRUE(read.Complete);
  EXPECT_EQ(Names(read), std::vector<std::string>{"Alice"});

  // One more than the real size makes decompression fail; the whole table is then dropped, leaving
  // no players and Complete false.
  data[0] = static_cast<char>(data[0] + 1);  // the decompressed size lies
  BitWriter lying;
  lying.Bits(12, 6).Text("userinfo").Bits(256, 16).Bits(1, 9).VarInt(static_cast<uint32_t>(data.size() * 8));
  lying.Bit(false).Bit(true).Bytes(data);
  const SourcePlayers damaged = ReadSourcePlayers(DemoWriter().PacketFrame(lying.Data(), 1).Stop().Bytes());
  EXPECT_FALSE(damaged.Complete);
  EXPECT_TRUE(damaged.Players.empty());
}

}  // namespace

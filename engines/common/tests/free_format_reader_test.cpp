/*
 * Tests FreeFormatReader and the record readers built on it. The reader reads records described by
 * a string of kinds, "I" for an integer and "R" for a real, from text where values are separated
 * by spaces, tabs or commas and may run over several lines. A record may span lines; values left
 * over on its last line are dropped; blank lines are skipped. A malformed value throws EngineError
 * naming the file, line and text, and tryRead returns false at the end of the text. The settings,
 * stratum-count, coordinate and region-count readers fail at an early end of file and treat their
 * capacities as upper limits.
 */
#include "common/free_format_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/engine_error.h"
#include "common/engine_records.h"

using namespace velatra::engines;

TEST(FreeFormatReader, SettingsSpreadOverTwoLinesAreOneRecord)
{
    // Six values over two lines make one settings record; the file name given is the one used in
    // error messages.
    FreeFormatReader reader("12345 100 999\r\n2, 0.05, 1\r\n", "Meridex.RND");
    const SimulationSettings s = readSimulationSettings(reader);
    EXPECT_EQ(s.iseed, 12345);
    EXPECT_EQ(s.nskip, 100);
    EXPECT_EQ(s.nsim, 999);
    EXPECT_EQ(s.nstrata, 2);
    EXPECT_FLOAT_EQ(s.alpha, 0.05f);
    EXPECT_EQ(s.imode, 1);
}

TEST(FreeFormatReader, ExtraValuesOnTheLastLineAreDropped)
{
    // Settings take the first six values, 1 2 3 4 0.01 2, so 77 and 88 are discarded along with
    // the rest of that line.
    FreeFormatReader reader("1 2 3 4 0.01 2 77 88\n5 6 7\n", "x");
    const SimulationSettings s = readSimulationSettings(reader);
    EXPECT_EQ(s.imode, 2);
    // The next read starts on the next line, not at 77.
    const FreeFormatRecord next = reader.read("III");
    EXPECT_EQ(next.integer(0), 5);
    EXPECT_EQ(next.integer(2), 7);
}

TEST(FreeFormatReader, SeparatorsAndBlankLines)
{
    // Leading blank lines and lines of spaces are skipped, a trailing comma before a tab is only a
    // separator, and the integer text 3 is accepted in a real field.
    FreeFormatReader reader("\n  \r\n\t1,2.5 ,\t3\r\n\n4\n", "x");
    const FreeFormatRecord r = reader.read("IRRI");
    EXPECT_EQ(r.integer(0), 1);
    EXPECT_FLOAT_EQ(r.real(1), 2.5f);
    EXPECT_FLOAT_EQ(r.real(2), 3.0f);
    EXPECT_EQ(r.integer(3), 4);
    // Only a blank line remains, so tryRead reports the end of the text instead of throwing.
    EXPECT_FALSE(reader.tryRead("I"));
}

TEST(FreeFormatReader, LevelCountRecordKeepsItsValues)
{
    FreeFormatReader reader("13101 1 5 3.2\n", "Meridex.DAT");
    // A single record is read back with all four of its fields.
    const auto records = readStratumCounts(reader, 1, 1, 10);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 13101);
    EXPECT_EQ(records[0].level, 1);
    EXPECT_EQ(records[0].observed, 5.0f);
    EXPECT_EQ(records[0].expected, 3.2f);
}

TEST(FreeFormatReader, ReadToEndIgnoresAnIncompleteLastRecord)
{
    // The third line has only two of the three values a coordinate record needs, so the read stops
    // after two records without an error.
    FreeFormatReader reader("1 135.5 35.25\n2 136 36\n3 137\n", "Meridex.GEO");
    const auto regions = readRegionCoordinates(reader, 10);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[1].code, 2);
    EXPECT_EQ(regions[0].y, 35.25f);
}

TEST(FreeFormatReader, EmptyCoordinateFileGivesNoAreas)
{
    FreeFormatReader reader("", "Meridex.GEO");
    EXPECT_TRUE(readRegionCoordinates(reader, 10).empty());
}

TEST(FreeFormatReader, MalformedValuesAreErrors)
{
    struct Case {
        std::string text;
        std::string kinds;
    };
    // The last case shows that an incomplete final record is still parsed value by value, so "x"
    // is an error rather than being dropped like a short record.
    const Case cases[] = {
        {"1.0 2 3", "IRR"},    // an area code written with a point
        {"1E2 2 3", "IRR"},    // an exponent in an integer field
        {"1 abc 3", "IRR"},    // letters in a numeric field
        {"1 2 3\n4 x", "IRR"}  // a malformed value even in an incomplete last record
    };
    for (const Case& c : cases) {
        FreeFormatReader reader(c.text, "Meridex.GEO");
        EXPECT_THROW(
            {
                while (reader.tryRead(c.kinds)) {}
            },
            EngineError)
            << c.text;
    }
}

TEST(FreeFormatReader, ErrorNamesTheFileAndLine)
{
    FreeFormatReader reader("1 2 3\n4 5.5 6\n", "Meridex.GEO");
    reader.read("III");
    try {
        reader.read("III");
        FAIL();
    } catch (const EngineError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Meridex.GEO"), std::string::npos);
        EXPECT_NE(message.find("2"), std::string::npos);
        EXPECT_NE(message.find("5.5"), std::string::npos);
    }
}

TEST(FreeFormatReader, RequiredReadsFailAtEndOfFile)
{
    FreeFormatReader empty("", "Meridex.RND");
    // Settings are required: an empty file and a five-value file both throw instead of returning
    // partial values.
    EXPECT_THROW(readSimulationSettings(empty), EngineError);
    FreeFormatReader shortSettings("1 2 3 4 0.05\n", "Meridex.RND");
    EXPECT_THROW(readSimulationSettings(shortSettings), EngineError);
    FreeFormatReader fewCounts("1 1 5 3.2\n2 1 4 1.0\n", "Meridex.DAT");
    // Three records are asked for at one level, but the text holds only two.
    EXPECT_THROW(readStratumCounts(fewCounts, 3, 1, 100), EngineError);
}

TEST(FreeFormatReader, CapacitiesAreLimits)
{
    FreeFormatReader three("1 0 0\n2 0 0\n3 0 0\n", "Meridex.GEO");
    // Three records with a capacity of two throw, while exactly two records fit.
    EXPECT_THROW(readRegionCoordinates(three, 2), EngineError);
    FreeFormatReader exactly("1 0 0\n2 0 0\n", "Meridex.GEO");
    EXPECT_EQ(readRegionCoordinates(exactly, 2).size(), 2u);
    FreeFormatReader counts("1 1 1 1\n", "Meridex.DAT");
    EXPECT_THROW(readStratumCounts(counts, 3, 2, 5), EngineError);
    FreeFormatReader table("1 1 1 1\n2 2 2 2\n", "ostrel.dat");
    // Two rows of counts exceed a capacity of one.
    EXPECT_THROW(readRegionCountsToEnd(table, 1), EngineError);
}

TEST(FreeFormatReader, NoLevelsReadNothing)
{
    FreeFormatReader reader("", "Meridex.DAT");
    // Zero or negative level counts return nothing and do not throw, even on an empty reader.
    EXPECT_TRUE(readStratumCounts(reader, 5, 0, 100).empty());
    EXPECT_TRUE(readStratumCounts(reader, 5, -1, 100).empty());
}

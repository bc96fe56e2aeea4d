// Which part of an engine report the result text window shows.

#include <gtest/gtest.h>

#include "ResultText.h"

namespace velatra {

namespace {

const QString kClusterReport =
    QStringLiteral(" /*\r\n  Wexley's clustering test\r\n  P = .012\r\n */\r\n 1 01101 .5 \r\n 2 01102 .7 \r\n");
const QString kScanReport = QStringLiteral(" /*\r\n  Brannock's scan statistic */\r\n */\r\n 01 2.5 \r\n");
const QString kSmrReport = QStringLiteral(" /*\r\n  SMR of each area\r\n  code  O  E  SMR */\r\n 01101 3 2.5 1.2 \r\n");

TEST(ShownResultText, ClusterReportsEndAfterTheirFirstBlockEnd)
{
    EXPECT_EQ(ShownResultText(kClusterReport),
              QStringLiteral(" /*\r\n  Wexley's clustering test\r\n  P = .012\r\n */"));
    EXPECT_EQ(ShownResultText(kScanReport), QStringLiteral(" /*\r\n  Brannock's scan statistic */"));
}

TEST(ShownResultText, OtherReportsAndReportsWithoutBlockEndStayWhole)
{
    EXPECT_EQ(ShownResultText(kSmrReport), kSmrReport);
    const QString noEnd = QStringLiteral(" /*\r\n Wexley's test\r\n 1 2 3\r\n");
    EXPECT_EQ(ShownResultText(noEnd), noEnd);
    // A lower-case "wexley's" does not count as the cluster heading, so the check is
    // case-sensitive.
    const QString otherCase = QStringLiteral(" /*\r\n wexley's test\r\n */\r\n 1 2\r\n");
    EXPECT_EQ(ShownResultText(otherCase), otherCase);
    EXPECT_EQ(ShownResultText(QString()), QString());
}

TEST(ResultTextNames, PathAndCaptionCarryTheWindowNumber)
{
    // The path is the folder, a backslash, then "tmp.out$" and the window number.
    EXPECT_EQ(ResultTextPath(QStringLiteral("C:\\Velatra"), 12), QStringLiteral("C:\\Velatra\\tmp.out$12"));
    EXPECT_EQ(ResultTextCaption(3), QStringLiteral("3:計算結果"));
}

}  // namespace

}  // namespace velatra

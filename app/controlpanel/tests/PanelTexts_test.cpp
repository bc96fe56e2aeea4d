// The panel's prefecture slots checked against the table written out here,
// not against the panel's own table.
#include "PanelFixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace velatra {
namespace {

const char* const kPrefectures[47] = {
    "01北海道", "02青森県", "03岩手県", "04宮城県", "05秋田県", "06山形県",   "07福島県", "08茨城県",
    "09栃木県", "10群馬県", "11埼玉県", "12千葉県", "13東京都", "14神奈川県", "15新潟県", "16富山県",
    "17石川県", "18福井県", "19山梨県", "20長野県", "21岐阜県", "22静岡県",   "23愛知県", "24三重県",
    "25滋賀県", "26京都府", "27大阪府", "28兵庫県", "29奈良県", "30和歌山県", "31鳥取県", "32島根県",
    "33岡山県", "34広島県", "35山口県", "36徳島県", "37香川県", "38愛媛県",   "39高知県", "40福岡県",
    "41佐賀県", "42長崎県", "43熊本県", "44大分県", "45宮崎県", "46鹿児島県", "47沖縄県",
};

TEST_F(PanelTest, TheWholeCountryFillsTheSlotsInNationalOrder)
{
    working(fullControl());
    platform::ScriptedResponder r;
    panel->Form_Load();
    panel->cmdChihouSetReset_Click();  // 全国非選択: every slot emptied
    panel->cmdChihouSetReset_Click();  // 全国選択: every prefecture, ticked
    for (int i = 0; i < 47; ++i) {
        EXPECT_EQ(panel->cmbKen[i]->currentText(), QString::fromUtf8(kPrefectures[i])) << "slot " << i;
        EXPECT_TRUE(panel->chkKen[i]->isChecked()) << "slot " << i;
    }
    // Every slot offers the same list: "---" and the 47 prefectures.
    for (int i : {0, 46}) {
        ASSERT_EQ(panel->cmbKen[i]->count(), 48) << "slot " << i;
        EXPECT_EQ(panel->cmbKen[i]->itemText(0), "---");
        for (int k = 0; k < 47; ++k)
            EXPECT_EQ(panel->cmbKen[i]->itemText(k + 1), QString::fromUtf8(kPrefectures[k])) << "slot " << i;
    }
}

}  // namespace
}  // namespace velatra

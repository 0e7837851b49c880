/*
 * Holds the keyboard pad's layout as constant tables and derives each button's object name from
 * its hint. The window reads the rows in order and places the keys from left to right, so moving
 * an entry moves its button. An entry with code 0 becomes a gap, and its hint is then used
 * directly as the object name.
 */
#include "app/virtualkeyboardkeys.h"

#include <array>

namespace {

constexpr PadKey row1[] = {
    {0xA1, "ko kai"},    {0xA2, "kho khai"},  {0xA3, "kho khuat"},   {0xA4, "kho khwai"},   {0xA5, "kho khon"},
    {0xA6, "kho rakhang"}, {0xA7, "ngo ngu"}, {0xA8, "cho chan"},    {0xA9, "cho ching"},   {0xAA, "cho chang"},
    {0xAB, "so so"},     {0xAC, "cho choe"},  {0xAD, "yo ying"},     {0xAE, "do chada"},    {0xAF, "to patak"},
    {0xB0, "tho than"},  {0xB1, "tho montho"}, {0xB2, "tho phuthao"}, {0xB3, "no nen"},     {0xB4, "do dek"},
    {0xB5, "to tau"},    {0xB6, "tho thung"},
};
// Follows code order but leaves out 0xC4 and 0xC6, which stand among the vowels in the third row,
// and 0xCF, which is in the fourth.
constexpr PadKey row2[] = {
    {0xB7, "tho thahan"}, {0xB8, "tho thong"}, {0xB9, "no nu"},   {0xBA, "bo baimai"}, {0xBB, "po pla"},
    {0xBC, "pho phung"},  {0xBD, "fo fa"},     {0xBE, "pho phan"}, {0xBF, "fo fan"},   {0xC0, "pho samphao"},
    {0xC1, "mo ma"},      {0xC2, "yo yak"},    {0xC3, "ro rua"},   {0xC5, "lo ling"},  {0xC7, "wo waen"},
    {0xC8, "so sala"},    {0xC9, "so rusi"},   {0xCA, "so sua"},   {0xCB, "ho hip"},   {0xCC, "lo chula"},
    {0xCD, "o ang"},      {0xCE, "ho nokhuk"},
};
constexpr PadKey row3[] = {
    {0xD0, "sara a"},  {0xD1, "maihanakat"}, {0xD2, "sara aa"},         {0xD3, "sara am"},
    {0xD4, "sara i"},  {0xD5, "sara ii"},    {0xD6, "sara ue"},         {0xD7, "sara uee"},
    {0xD8, "sara u"},  {0xD9, "sara uu"},    {0xE0, "sara e"},          {0xE1, "sara ae"},
    {0xE2, "sara o"},  {0xE3, "sara ai maimuan"}, {0xE4, "sara ai maimalai"}, {0xC4, "ru"},
    {0xC6, "lu"},      {0xE5, "lakkhangyao"}, {0, "tr1"},                {0xE8, "mai ek"},
    {0xE9, "mai tho"}, {0xEA, "mai tri"},
};
// Digit hints must keep the form of digit, blank, name, since padKeyName cuts off the first two
// characters.
constexpr PadKey row4[] = {
    {0xF0, "0 sun"},  {0xF1, "1 nung"}, {0xF2, "2 song"},   {0xF3, "3 sam"},    {0xF4, "4 si"},
    {0xF5, "5 ha"},   {0xF6, "6 hok"},  {0xF7, "7 chet"},   {0xF8, "8 paet"},   {0xF9, "9 kao"},
    {0xDF, "Bahtsymbol"}, {0, "tr2"},   {0xEF, "fongman"},  {0, "tr3"},         {0xCF, "paiyannoi"},
    {0xE6, "maiyamok"}, {0xDA, "pinthu"}, {0xFB, "khomut"}, {0, "tr4"},         {0xEB, "mai chattawa"},
    {0xEC, "karan (thanthakhat)"}, {0xE7, "maitaikhu"},
};

// Static storage, so the span padRows returns stays valid throughout the run.
constexpr std::array<std::span<const PadKey>, 4> rows{row1, row2, row3, row4};

}  // namespace

std::span<const std::span<const PadKey>> padRows() { return rows; }

QString padKeyName(const PadKey& key) {
    const QString hint = QString::fromLatin1(key.hint);
    if (key.code >= 0xF0 && key.code <= 0xF9) return hint.mid(2);
    if (key.code == 0xDF) return QStringLiteral("baht");
    // The general rule would leave the brackets in the name: karan_(thanthakhat).
    if (key.code == 0xEC) return QStringLiteral("karan");
    // Replaces in a copy, as replace() changes the string it is called on: "sara ai maimuan" gives
    // sara_ai_maimuan.
    return QString(hint).replace(QLatin1Char(' '), QLatin1Char('_'));
}

#include "ideas/webaddress.h"

#include <gtest/gtest.h>

using inkhaven::ideas::webAddresses;

namespace {

struct AddressCase {
    const char* name;
    const char16_t* text;
    std::vector<const char16_t*> addresses;
};

// An empty address list means the text must yield no span at all. Order counts, since the two
// lists are compared whole.
const AddressCase addressCases[] = {
    {"none", u"no address here", {}},
    {"https", u"see https://example.org/a?b=1 now", {u"https://example.org/a?b=1"}},
    {"www_without_scheme", u"www.example.org", {u"www.example.org"}},
    {"sentence_end", u"Go to http://example.org/x.", {u"http://example.org/x"}},
    {"comma_and_brackets", u"(see www.example.org/a), then", {u"www.example.org/a"}},
    {"brackets_inside",
     u"https://en.wikipedia.org/wiki/Tram_(disambiguation)",
     {u"https://en.wikipedia.org/wiki/Tram_(disambiguation)"}},
    {"mail", u"write to mailto:ana@example.org!", {u"mailto:ana@example.org"}},
    {"two", u"ftp://a.example and WWW.B.EXAMPLE", {u"ftp://a.example", u"WWW.B.EXAMPLE"}},
    {"scheme_alone", u"http:// and www.", {}},
    {"glued_to_a_word", u"xhttp://example.org a.www.example.org", {}},
    {"ends_at_a_quote", u"\"https://example.org\"", {u"https://example.org"}},
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddresses, AreFoundWithoutTheirPunctuation) {
    const AddressCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    QStringList found;
    for (const auto& span : webAddresses(text))
        found << text.mid(span.start, span.length);
    QStringList expected;
    for (const char16_t* address : c.addresses)
        expected << QString::fromUtf16(address);
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Ideas, WebAddresses, ::testing::ValuesIn(addressCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace

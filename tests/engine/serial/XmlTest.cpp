/*
 * Checks the writing and parsing of XML on a sample document built in code. The writer is compared
 * with an exact string, then its output is parsed and written again to show that nothing changes.
 * Failed parses start from a filled document, so that a loss of its content would show.
 */
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// The values include an empty string and characters that need care: in the written text &, " and <
// become entities, while > stays as it is.
pugi::xml_document Profile() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("user");
    root.append_attribute("lastSave") = "638396640000000000";
    root.append_attribute("id") = "";
    root.append_attribute("device") = "dev-1";
    root.append_attribute("name") = "A & \"B\" <C>";
    root.append_child("life").append_attribute("time") = "638396641800000000";
    root.append_child("onlineReward_Element");
    pugi::xml_node nested = root.append_child("group");
    nested.append_child("inner").append_attribute("a") = "1";
    return doc;
}

TEST(XmlTest, IndentedTextWithoutDeclarationInInsertionOrder) {
    const std::string expected =
        "<user lastSave=\"638396640000000000\" id=\"\" device=\"dev-1\" name=\"A &amp; &quot;B&quot; &lt;C>\">\n"
        "  <life time=\"638396641800000000\" />\n"
        "  <onlineReward_Element />\n"
        "  <group>\n"
        "    <inner a=\"1\" />\n"
        "  </group>\n"
        "</user>";
    const pugi::xml_document doc = Profile();
    EXPECT_EQ(engine::XmlToString(doc), expected);
    EXPECT_EQ(engine::XmlToString(doc.first_child()), expected);
}

TEST(XmlTest, WrittenTextParsesBackToTheSameText) {
    const std::string text = engine::XmlToString(Profile());
    pugi::xml_document back;
    ASSERT_TRUE(engine::ParseXml(text, back));
    EXPECT_EQ(engine::XmlToString(back), text);
    EXPECT_STREQ(back.child("user").attribute("name").value(), "A & \"B\" <C>");
}

TEST(XmlTest, ParseFailureLogsAndKeepsTheDocument) {
    const char* texts[] = {"", "<user><life></user>", "<user a=\"1></user>", "plain text"};
    for (const char* text : texts) {
        // A fresh document and log per text keep one failure from vouching for the next. The
        // pugixml load functions clear the document they are called on, so loading straight into
        // this one would lose "dev-1".
        pugi::xml_document doc = Profile();
        engine::LogCapture log;
        EXPECT_FALSE(engine::ParseXml(text, doc)) << text;
        EXPECT_TRUE(log.Contains("[Xml] cannot parse")) << text;
        EXPECT_STREQ(doc.child("user").attribute("device").value(), "dev-1") << text;
    }
}

TEST(XmlTest, ParsesUtf8Text) {
    pugi::xml_document doc;
    ASSERT_TRUE(engine::ParseXml("<user name=\"Đường 日本\" />", doc));
    EXPECT_STREQ(doc.child("user").attribute("name").value(), "Đường 日本");
}

}  // namespace

/*
 * Looks up a Label's text field by name in its type description and sets it through that,
 * expecting a string to arrive and a float to be refused.
 */
#include <gtest/gtest.h>

#include "runtime/type_builder.h"
#include "runtime/widgets/label.h"

namespace tl {
namespace {

TEST(TypeInfo, LabelFieldsReadAndWriteThroughTheirDeclaration) {
  Label label;
  const TypeInfo& type = TypeOf<Label>();
  const FieldInfo* text = type.FindField("text");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->set(&label, Traits<std::string>::ToValue("hello")));
  EXPECT_EQ(label.text, "hello");
  EXPECT_FALSE(text->set(&label, Traits<float>::ToValue(3.f)));  // wrong kind is refused
}

}  // namespace
}  // namespace tl

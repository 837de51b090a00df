// The script starts, registers its prompts and runs frames in the simulated world.
#include "support/plugin_test.h"

TEST_F(PluginTest, ScriptRunsFramesWithoutProtocolErrors) {
  startPlugin();
  runFrames(10);
  EXPECT_EQ(world.count("promptBegin"), 21);
  EXPECT_TRUE(world.protocolErrors.empty());
}

TEST_F(PluginTest, DISABLED_PrintOneFrame) {
  startPlugin();
  size_t m = world.mark();
  runFrames(1);
  printf("%s\n", world.traceText(m).c_str());
}

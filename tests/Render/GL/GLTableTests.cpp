// The recording GL stand-in and the error drain that checked calls rely on.
#include <gtest/gtest.h>

#include "ZOLTengine/Render/GL/GLTable.h"
#include "ZOLTengine/Render/GL/RecordingGL.h"

TEST(GLErrorDrain, DrainsQueuedErrorsSoTheNextCheckSeesOnlyNewOnes) {
  RecordingGL gl;
  gl.errors = {GL_INVALID_OPERATION, GL_INVALID_ENUM};
  DrainGLErrors();
  EXPECT_TRUE(gl.errors.empty());
  EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_NO_ERROR));

  gl.RaiseErrorOn("TexImage2D", GL_INVALID_VALUE);
  GL().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(GL().GetError(), static_cast<GLenum>(GL_INVALID_VALUE));
}

TEST(GLErrorDrain, StopsOnADriverThatNeverRunsOutOfErrors) {
  RecordingGL gl;
  gl.errors.assign(10000, GL_INVALID_OPERATION);
  DrainGLErrors();  // must return
  // The drain may take fewer than 1000 errors before it gives up: of 10000 queued, more than 9000
  // must be left.
  EXPECT_GT(gl.errors.size(), 9000u);
}

TEST(RecordingGL, InstallsItselfAndPutsThePreviousTableBack) {
  const auto before = GL().Clear;
  {
    RecordingGL gl;
    GL().Clear(GL_COLOR_BUFFER_BIT);
    GLuint program = GL().CreateProgram();
    GL().UseProgram(program);
    GL().Uniform1i(GL().GetUniformLocation(program, "texture0"), 3);
    ASSERT_EQ(gl.Count("Clear"), 1u);
    auto uniforms = gl.FindUniform("texture0");
    ASSERT_EQ(uniforms.size(), 1u);
    EXPECT_EQ(uniforms[0]->ints.back(), 3);
    EXPECT_EQ(uniforms[0]->program, program);
  }
  EXPECT_EQ(GL().Clear, before);
}

// A recorder made while another records (a fixture's, then a test's own)
// hands the recording back to the outer one when it goes.
TEST(RecordingGL, ANestedRecorderHandsBackToTheOuterOne) {
  RecordingGL outer;
  {
    RecordingGL inner;
    GL().Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(inner.Count("Clear"), 1u);
    EXPECT_EQ(RecordingGL::Active(), &inner);
  }
  EXPECT_EQ(RecordingGL::Active(), &outer);
  GL().Clear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(outer.Count("Clear"), 1u);
}

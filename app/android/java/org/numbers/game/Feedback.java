package org.numbers.game;

/** The app's way to end the game: the native side stops its main loop, which ends the app. */
public final class Feedback {
  private Feedback() {}

  /** Registered by the native library's JNI_OnLoad; callable on any thread. */
  public static native void endGame();
}

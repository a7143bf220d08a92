package org.numbers.test;

/** A host activity class whose every method throws. */
public final class ThrowingHost {
  private ThrowingHost() {}

  private static RuntimeException fail(String name) {
    RecordingHost.record("ThrowingHost." + name);
    return new IllegalStateException("host failed in " + name);
  }

  public static void hideAd() {
    throw fail("hideAd");
  }

  public static void showAd() {
    throw fail("showAd");
  }

  public static void loadAdmob() {
    throw fail("loadAdmob");
  }

  public static void isAvailAd() {
    throw fail("isAvailAd");
  }

  public static void setValueForCheckScreen(String value) {
    throw fail("setValueForCheckScreen");
  }

  public static void showMoreApps(String link) {
    throw fail("showMoreApps");
  }

  public static void loadApp(String a, String b, String c, String d, String e, String f) {
    throw fail("loadApp");
  }

  public static boolean isConnected() {
    throw fail("isConnected");
  }
}

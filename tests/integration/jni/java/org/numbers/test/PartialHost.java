package org.numbers.test;

/**
 * A host activity class that offers only hideAd with the right signature; isConnected and
 * showMoreApps exist with the wrong ones, and nothing else exists.
 */
public final class PartialHost {
  private PartialHost() {}

  public static void hideAd() {
    RecordingHost.record("PartialHost.hideAd");
  }

  public static int isConnected() {
    RecordingHost.record("PartialHost.isConnected");
    return 1;
  }

  public static void showMoreApps(Object link) {
    RecordingHost.record("PartialHost.showMoreApps");
  }
}

package org.numbers.game;

/**
 * The host side of the bridge between the Android app and the native game library.
 *
 * <p>The native side calls the eight static methods below by name and JNI signature, on the class
 * named by the build setting NUMBERS_APP_ACTIVITY_CLASS ("org/numbers/game/AppActivity"). They
 * forward to the {@link Host} that the app's activity installs with {@link #setHost}; until then
 * they do nothing and {@link #isConnected} answers false.
 *
 * <p>The native methods are registered by the library's JNI_OnLoad. The app may call them on any
 * thread: the two advert flags are atomic on the native side, and the message box is shown on the
 * game's main thread at its next frame.
 */
public final class AppActivity {
  /** What the app's activity does for the game. Called on the game's drawing thread. */
  public interface Host {
    /** Hide the advert banner. */
    void hideAd();

    /** Show the advert banner. */
    void showAd();

    /** Show an interstitial advert if one is ready. */
    void loadAdmob();

    /** Find out whether an interstitial is ready and answer with AvailAd() or NotAvailAd(). */
    void isAvailAd();

    /** Remember what to do after the next advert closes; "closeApp" means close the app. */
    void setValueForCheckScreen(String value);

    /** Open a store page ("market://...") or a web link in the store app or browser. */
    void showMoreApps(String link);

    /** Initialise the advert networks with the game's identifiers. */
    void loadApp(String admobAppId, String admobAdUnit1, String admobAdUnit2, String admobAdUnit3,
        String chartboostAppId, String chartboostAppSignature);

    /** True only when the device has a working network connection. */
    boolean isConnected();
  }

  private static volatile Host host;

  private AppActivity() {}

  /** Installs the host (null removes it). */
  public static void setHost(Host newHost) {
    host = newHost;
  }

  // Called by the native side: "()V".
  public static void hideAd() {
    Host h = host;
    if (h != null) h.hideAd();
  }

  // "()V"
  public static void showAd() {
    Host h = host;
    if (h != null) h.showAd();
  }

  // "()V"
  public static void loadAdmob() {
    Host h = host;
    if (h != null) h.loadAdmob();
  }

  // "()V"
  public static void isAvailAd() {
    Host h = host;
    if (h != null) h.isAvailAd();
  }

  // "(Ljava/lang/String;)V"
  public static void setValueForCheckScreen(String value) {
    Host h = host;
    if (h != null) h.setValueForCheckScreen(value);
  }

  // "(Ljava/lang/String;)V"
  public static void showMoreApps(String link) {
    Host h = host;
    if (h != null) h.showMoreApps(link);
  }

  // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
  public static void loadApp(String admobAppId, String admobAdUnit1, String admobAdUnit2,
      String admobAdUnit3, String chartboostAppId, String chartboostAppSignature) {
    Host h = host;
    if (h != null) {
      h.loadApp(admobAppId, admobAdUnit1, admobAdUnit2, admobAdUnit3, chartboostAppId,
          chartboostAppSignature);
    }
  }

  // "()Z"
  public static boolean isConnected() {
    Host h = host;
    return h != null && h.isConnected();
  }

  /** Asks the game to hand its six advert identifiers to Host.loadApp. */
  public static native void initGameViaNative();

  /** An interstitial advert is ready. */
  public static native void AvailAd();

  /** No interstitial advert is ready. */
  public static native void NotAvailAd();

  /** The host's banner is on screen, so the game's own house-ad strip stays idle. */
  public static native void ShowBannerAd();

  /** The host shows no banner; the game's house-ad strip may run. */
  public static native void HideBannerAd();

  /** Shows the message "No Ad to show". */
  public static native void myInternetMessage();
}

package org.numbers.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import org.numbers.game.AppActivity;

/**
 * A host for the JVM tests: records every call with its thread and exact arguments and answers
 * isConnected as told. Thread-safe, because the tests call in from several threads.
 */
public final class RecordingHost implements AppActivity.Host {
  private static final char FIELD = '\u001f';
  private static final char RECORD = '\u001e';
  private static final List<Call> calls = new ArrayList<>();
  private static volatile boolean connected;

  /** One call that reached the host: the thread it came on, the method and its arguments. */
  public record Call(String thread, String name, List<String> args) {}

  /** Installs a fresh recording host on AppActivity. */
  public static void install() {
    reset();
    AppActivity.setHost(new RecordingHost());
  }

  public static synchronized void reset() {
    calls.clear();
    connected = false;
  }

  public static void setConnected(boolean value) {
    connected = value;
  }

  public static synchronized int callCount() {
    return calls.size();
  }

  /** Every call since the last take, oldest first. */
  public static synchronized List<Call> take() {
    List<Call> taken = List.copyOf(calls);
    calls.clear();
    return taken;
  }

  /**
   * Every call since the last take, as UTF-8 for C++: name and arguments separated by 0x1f, each
   * call ended by 0x1e.
   */
  public static byte[] takeCalls() {
    StringBuilder out = new StringBuilder();
    for (Call call : take()) {
      out.append(call.name());
      for (String arg : call.args()) out.append(FIELD).append(arg);
      out.append(RECORD);
    }
    return out.toString().getBytes(StandardCharsets.UTF_8);
  }

  /** Records a call; other test hosts use it too. A null argument is recorded as "<null>". */
  public static synchronized void record(String name, String... args) {
    List<String> recorded = new ArrayList<>();
    for (String arg : args) recorded.add(arg == null ? "<null>" : arg);
    calls.add(new Call(Thread.currentThread().getName(), name, List.copyOf(recorded)));
  }

  @Override
  public void hideAd() {
    record("hideAd");
  }

  @Override
  public void showAd() {
    record("showAd");
  }

  @Override
  public void loadAdmob() {
    record("loadAdmob");
  }

  @Override
  public void isAvailAd() {
    record("isAvailAd");
  }

  @Override
  public void setValueForCheckScreen(String value) {
    record("setValueForCheckScreen", value);
  }

  @Override
  public void showMoreApps(String link) {
    record("showMoreApps", link);
  }

  @Override
  public void loadApp(String admobAppId, String admobAdUnit1, String admobAdUnit2,
      String admobAdUnit3, String chartboostAppId, String chartboostAppSignature) {
    record("loadApp", admobAppId, admobAdUnit1, admobAdUnit2, admobAdUnit3, chartboostAppId,
        chartboostAppSignature);
  }

  @Override
  public boolean isConnected() {
    record("isConnected");
    return connected;
  }
}

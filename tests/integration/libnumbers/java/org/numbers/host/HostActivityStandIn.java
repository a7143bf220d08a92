package org.numbers.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.CountDownLatch;
import org.numbers.game.AppActivity;
import org.numbers.game.Feedback;

/**
 * Stands in for the app's activity: loads the built libnumbers.so as the app does, calls every
 * native entry point from its main thread and then from several threads at once, and records every
 * call the game makes back into the host. Prints what happened and exits with 1 on any mismatch.
 *
 * <p>Arguments: the library's path, then the six advert ids the build was configured with.
 */
public final class HostActivityStandIn {
  private static final int THREADS = 4;
  private static final int ROUNDS = 50;
  private static final String[] ENTRY_POINTS = {
    "initGameViaNative", "AvailAd", "NotAvailAd", "ShowBannerAd", "HideBannerAd",
    "myInternetMessage", "endGame"
  };

  private record HostCall(String thread, String name, List<String> args) {}

  private static final List<HostCall> hostCalls = new ArrayList<>();
  private static final List<String> failures = new ArrayList<>();

  private HostActivityStandIn() {}

  private static synchronized void record(String name, String... args) {
    hostCalls.add(new HostCall(Thread.currentThread().getName(), name, List.of(args)));
  }

  private static synchronized List<HostCall> takeHostCalls() {
    List<HostCall> taken = new ArrayList<>(hostCalls);
    hostCalls.clear();
    return taken;
  }

  private static void check(boolean ok, String what) {
    if (!ok) failures.add(what);
  }

  /** The host side of every game call: recorded with its thread. */
  private static final class RecordingHost implements AppActivity.Host {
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
      return false;
    }
  }

  private static void call(String name) {
    switch (name) {
      case "initGameViaNative" -> AppActivity.initGameViaNative();
      case "AvailAd" -> AppActivity.AvailAd();
      case "NotAvailAd" -> AppActivity.NotAvailAd();
      case "ShowBannerAd" -> AppActivity.ShowBannerAd();
      case "HideBannerAd" -> AppActivity.HideBannerAd();
      case "myInternetMessage" -> AppActivity.myInternetMessage();
      case "endGame" -> Feedback.endGame();
      default -> throw new IllegalArgumentException(name);
    }
  }

  /** Before the library is loaded no entry point is bound: each one throws. */
  private static void expectUnbound() {
    for (String name : ENTRY_POINTS) {
      try {
        call(name);
        check(false, name + " ran before the library was loaded");
      } catch (UnsatisfiedLinkError expected) {
        // Bound only by the library's JNI_OnLoad.
      }
    }
  }

  /** Every entry point from THREADS new threads at once, ROUNDS times each, in shifted orders. */
  private static void callFromThreads() throws InterruptedException {
    CountDownLatch start = new CountDownLatch(1);
    List<Thread> threads = new ArrayList<>();
    for (int t = 0; t < THREADS; t++) {
      final int offset = t;
      Thread thread = new Thread(() -> {
        try {
          start.await();
        } catch (InterruptedException e) {
          Thread.currentThread().interrupt();
          return;
        }
        for (int r = 0; r < ROUNDS; r++) {
          for (int i = 0; i < ENTRY_POINTS.length; i++) {
            call(ENTRY_POINTS[(i + offset + r) % ENTRY_POINTS.length]);
          }
        }
      }, "host-" + t);
      thread.start();
      threads.add(thread);
    }
    start.countDown();
    for (Thread thread : threads) thread.join();
  }

  /** The only host call the entry points cause is loadApp, with the six ids, on the caller's thread. */
  private static void checkHostCalls(
      List<HostCall> calls, List<String> ids, Map<String, Integer> expectedPerThread) {
    Map<String, Integer> perThread = new TreeMap<>();
    for (HostCall call : calls) {
      check(call.name().equals("loadApp"), "unexpected host call " + call);
      check(call.args().equals(ids), "loadApp with other ids: " + call.args());
      perThread.merge(call.thread(), 1, Integer::sum);
    }
    check(perThread.equals(expectedPerThread),
        "loadApp calls per thread " + perThread + ", expected " + expectedPerThread);
  }

  private static void printSummary(String phase, List<HostCall> calls) {
    Map<String, Integer> counts = new TreeMap<>();
    for (HostCall call : calls) counts.merge(call.name() + " on " + call.thread(), 1, Integer::sum);
    System.out.println(phase + ": " + calls.size() + " host calls " + counts);
  }

  public static void main(String[] args) throws InterruptedException {
    if (args.length != 7) {
      System.err.println("usage: HostActivityStandIn LIBRARY ADMOB_APP_ID UNIT_1 UNIT_2 UNIT_3"
          + " CHARTBOOST_APP_ID CHARTBOOST_SIGNATURE");
      System.exit(2);
    }
    List<String> ids = List.of(args).subList(1, 7);
    AppActivity.setHost(new RecordingHost());

    expectUnbound();
    System.load(args[0]);
    System.out.println("loaded " + args[0]);

    for (String name : ENTRY_POINTS) call(name);
    System.out.println("main thread called " + String.join(", ", ENTRY_POINTS));
    List<HostCall> fromMain = takeHostCalls();
    printSummary("main thread", fromMain);
    for (HostCall call : fromMain) System.out.println("  " + call);
    checkHostCalls(fromMain, ids, Map.of("main", 1));

    callFromThreads();
    System.out.println(THREADS + " threads called every entry point " + ROUNDS + " times each");
    List<HostCall> fromThreads = takeHostCalls();
    printSummary("other threads", fromThreads);
    Map<String, Integer> perThread = new TreeMap<>();
    for (int t = 0; t < THREADS; t++) perThread.put("host-" + t, ROUNDS);
    checkHostCalls(fromThreads, ids, perThread);

    for (String failure : failures) System.out.println("FAILED: " + failure);
    System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " checks failed");
    System.exit(failures.isEmpty() ? 0 : 1);
  }
}

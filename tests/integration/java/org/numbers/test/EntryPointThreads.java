package org.numbers.test;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import org.numbers.game.AppActivity;
import org.numbers.game.Feedback;

/** Calls the native entry points the way a host does: by name, from threads of its own. */
public final class EntryPointThreads {
  /** Every native entry point. */
  public static final List<String> ALL = List.of("initGameViaNative", "AvailAd", "NotAvailAd",
      "ShowBannerAd", "HideBannerAd", "myInternetMessage", "endGame");
  /** The entry points that only set a flag or post a message. */
  private static final List<String> FLAGS_AND_MESSAGE =
      List.of("AvailAd", "NotAvailAd", "ShowBannerAd", "HideBannerAd", "myInternetMessage");

  private EntryPointThreads() {}

  /** Runs one entry point by name on the calling thread. */
  public static void call(String name) {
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

  /** Runs one entry point by name on a new Java thread and waits for it. */
  public static void callOnNewThread(String name) throws InterruptedException {
    Thread thread = new Thread(() -> call(name), "host-" + name);
    thread.start();
    thread.join();
  }

  /** callTogether with every flag entry point and myInternetMessage. */
  public static void storm(int threads, int rounds) throws InterruptedException {
    callTogether(FLAGS_AND_MESSAGE, threads, rounds);
  }

  /**
   * Starts threads named host-0, host-1, ... all at once; each calls every one of the names,
   * rounds times over, in an order shifted by its number and the round. Waits for them all.
   */
  public static void callTogether(List<String> names, int threads, int rounds)
      throws InterruptedException {
    CountDownLatch start = new CountDownLatch(1);
    List<Thread> started = new ArrayList<>();
    for (int t = 0; t < threads; t++) {
      final int offset = t;
      Thread thread = new Thread(() -> {
        try {
          start.await();
        } catch (InterruptedException e) {
          Thread.currentThread().interrupt();
          return;
        }
        for (int r = 0; r < rounds; r++) {
          for (int i = 0; i < names.size(); i++) call(names.get((i + offset + r) % names.size()));
        }
      }, "host-" + t);
      thread.start();
      started.add(thread);
    }
    start.countDown();
    for (Thread thread : started) thread.join();
  }
}

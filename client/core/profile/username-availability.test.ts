import { Observable, Subject } from 'rxjs';
import { UsernameAnswer } from '../api/platform-answers';
import { UsernameAvailability } from './username-availability';

describe('the username mark while typing', () => {
  let answers: Subject<UsernameAnswer>[];
  let check: ReturnType<typeof vi.fn<(username: string) => Observable<UsernameAnswer>>>;
  let availability: UsernameAvailability;

  beforeEach(() => {
    vi.useFakeTimers();
    answers = [];
    check = vi.fn((_username: string) => {
      const answer = new Subject<UsernameAnswer>();
      answers.push(answer);
      return answer;
    });
    availability = new UsernameAvailability(check, () => 'Ada_L');
  });

  afterEach(() => vi.useRealTimers());

  it('asks 500 ms after the last keystroke, not before, and marks a taken name', () => {
    availability.typed('ab_');
    vi.advanceTimersByTime(300);
    availability.typed('ab_c');
    vi.advanceTimersByTime(499);
    expect(check).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(check).toHaveBeenCalledExactlyOnceWith('ab_c');
    expect(availability.mark()).toBe('checking');
    answers[0].next({ success: true, available: false });
    expect(availability.mark()).toBe('taken');
    expect(availability.error()).toBe('Username is already taken');
    expect(availability.isTaken()).toBe(true);
  });

  it.each([
    ['ab', 'Username must be at least 3 characters'],
    ['a'.repeat(31), 'Username must be 30 characters or less'],
    ['ada-l', 'Only letters, numbers, and underscores'],
    ['adá', 'Only letters, numbers, and underscores'],
    ['ada😀', 'Only letters, numbers, and underscores'],
  ])('"%s" shows "%s" and asks nothing', (typed, problem) => {
    availability.typed(typed);
    vi.advanceTimersByTime(2000);
    expect(availability.error()).toBe(problem);
    expect(check).not.toHaveBeenCalled();
  });

  it('marks the own name in any letter case available without asking, and asks nothing for an empty field', () => {
    availability.typed('ADA_l');
    expect(availability.mark()).toBe('available');
    availability.typed('   ');
    vi.advanceTimersByTime(2000);
    expect([availability.mark(), availability.error()]).toEqual([null, '']);
    expect(check).not.toHaveBeenCalled();
  });

  it('drops an answer that arrives after the field changed', () => {
    availability.typed('free_name');
    vi.advanceTimersByTime(500);
    availability.typed('free_name2');
    answers[0].next({ success: true, available: false });
    expect(availability.mark()).toBeNull();
    expect(availability.error()).toBe('');
    vi.advanceTimersByTime(500);
    answers[1].next({ success: true, available: true });
    expect(availability.mark()).toBe('available');
  });

  it('only ends "checking..." when the check fails, and cancels a waiting check when disposed', () => {
    availability.typed('some_name');
    vi.advanceTimersByTime(500);
    answers[0].error(new Error('offline'));
    expect([availability.mark(), availability.error()]).toEqual([null, '']);
    availability.typed('other_name');
    availability.dispose();
    vi.advanceTimersByTime(1000);
    expect(check).toHaveBeenCalledTimes(1);
  });
});
